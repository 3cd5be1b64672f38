#pragma once

#include <QString>
#include <QtTest>

#include <cstdint>
#include <cstring>

// QCOMPARE on doubles and floats is fuzzy: it passes 8.399999999999999 against 8.4, and 1e-13
// against 0. The model's numbers are compared bit for bit instead, so a stated value claims its
// last bit, the sign of a zero and a non-number too. A float widens to a double exactly, so
// floats are compared here as well.
inline std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// 17 digits and the bit pattern, which also tells −0 from 0.
inline QString exactText(double value)
{
    return QString::number(value, 'g', 17) +
           QStringLiteral(" (0x%1)").arg(bitsOf(value), 16, 16, QLatin1Char('0'));
}

#define VERIFY_EXACT(actual, expected)                                                             \
    do {                                                                                           \
        const double actualValue_ = (actual);                                                      \
        const double expectedValue_ = (expected);                                                  \
        QVERIFY2(bitsOf(actualValue_) == bitsOf(expectedValue_),                                   \
                 qPrintable(QStringLiteral("%1 is %2, expected %3")                                \
                                .arg(QStringLiteral(#actual), exactText(actualValue_),             \
                                     exactText(expectedValue_))));                                 \
    } while (false)
