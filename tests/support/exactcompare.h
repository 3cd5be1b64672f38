#pragma once

#include <QString>
#include <QtTest>

// QCOMPARE on doubles is fuzzy; the model's numbers are compared bit for bit.
#define VERIFY_EXACT(actual, expected)                                                             \
    do {                                                                                           \
        const double actualValue_ = (actual);                                                      \
        const double expectedValue_ = (expected);                                                  \
        QVERIFY2(actualValue_ == expectedValue_,                                                   \
                 qPrintable(QStringLiteral("%1 is %2, expected %3")                                \
                                .arg(QStringLiteral(#actual))                                      \
                                .arg(actualValue_, 0, 'g', 17)                                     \
                                .arg(expectedValue_, 0, 'g', 17)));                                \
    } while (false)
