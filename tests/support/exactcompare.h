#pragma once

#include <QByteArray>

#include <cmath>

// QCOMPARE on doubles is fuzzy; the model's numbers are compared bit for bit.
inline QByteArray exactMismatch(double actual, double expected)
{
    return QByteArray("actual ") + QByteArray::number(actual, 'g', 17) + " expected " +
           QByteArray::number(expected, 'g', 17);
}

#define QCOMPARE_EXACT(actual, expected)                                                           \
    do {                                                                                           \
        const double actualValue_ = (actual), expectedValue_ = (expected);                         \
        QVERIFY2(actualValue_ == expectedValue_ ||                                                 \
                     (std::isnan(actualValue_) && std::isnan(expectedValue_)),                     \
                 exactMismatch(actualValue_, expectedValue_).constData());                         \
    } while (false)
