/*
 * Checks the battery read-out helpers. chargePercent turns the energy drawn against a capacity
 * into an optional whole percentage. enduranceEstimateAt projects how long a full charge lasts
 * from the simulated milliseconds and the percent still left. batteryGaugeFormat builds the
 * progress bar's text. Each data function fills a table that its test slot fetches one row at a
 * time.
 */
#include "batterygauge.h"

#include <QtTest>

#include <limits>

class TestBatteryGauge : public QObject {
    Q_OBJECT

private slots:
    void chargePercent_data();
    void chargePercent();
    void enduranceEstimate_data();
    void enduranceEstimate();
    void formatText();
};

void TestBatteryGauge::chargePercent_data()
{
    QTest::addColumn<double>("energyUsed");
    QTest::addColumn<double>("capacity");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("percent");

    const double capacity = batteryCapacityWh(9.0, 4.26);
    QTest::newRow("full") << 0.0 << capacity << true << 100;
    QTest::newRow("one step's energy") << 0.001 << capacity << true << 99;
    // Drawing 13 % of the capacity leaves 87, worked against the same capacity the other rows use.
    QTest::newRow("13 % used") << 0.13 * capacity << capacity << true << 87;
    QTest::newRow("exactly empty") << capacity << capacity << true << 0;
    // Past empty, the percentage still shows as 0 while the overdraw stays under a whole per cent;
    // from 1 % over, and for NaN, no value comes back.
    QTest::newRow("half a per cent past empty") << 1.005 * capacity << capacity << true << 0;
    QTest::newRow("a whole per cent past empty") << 1.01 * capacity << capacity << false << 0;
    QTest::newRow("far past empty") << 1e300 << capacity << false << 0;
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << capacity << false
                               << 0;
    // A negative draw far beyond the capacity clamps to the largest int instead of overflowing.
    QTest::newRow("negative drain beyond any int") << -1e300 << capacity << true << 2147483647;
}

void TestBatteryGauge::chargePercent()
{
    QFETCH(double, energyUsed);
    QFETCH(double, capacity);
    QFETCH(bool, shown);
    QFETCH(int, percent);

    const std::optional<int> result = ::chargePercent(energyUsed, capacity);
    QCOMPARE(result.has_value(), shown);
    if (shown)
        QCOMPARE(*result, percent);
}

void TestBatteryGauge::enduranceEstimate_data()
{
    QTest::addColumn<int>("simulated");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QTime>("estimate");

    // The rows fit simulated × 100 / (100 − percent): 3000 ms for one per cent gives 300000 ms,
    // five minutes, and 1001 × 100 / 3 is 33366.67, kept as 33366 ms.
    QTest::newRow("first fall after 3 s") << 3000 << 99 << QTime(0, 5, 0);
    QTest::newRow("truncated to whole ms") << 1001 << 97 << QTime(0, 0, 33, 366);
    QTest::newRow("nothing left") << 60000 << 0 << QTime(0, 1, 0);
    // 2000 s for two per cent projects 100000 s, past a day's 86400 s, so the estimate is an
    // invalid QTime; 86399999 ms at one per cent would need more milliseconds than an int holds.
    QTest::newRow("24 hours or more") << 2000000 << 98 << QTime();
    QTest::newRow("past any int") << 86399999 << 99 << QTime();
}

void TestBatteryGauge::enduranceEstimate()
{
    QFETCH(int, simulated);
    QFETCH(int, percent);
    QFETCH(QTime, estimate);
    QCOMPARE(enduranceEstimateAt(simulated, percent), estimate);
}

void TestBatteryGauge::formatText()
{
    const double capacity = batteryCapacityWh(9.0, 4.26);
    // With no decimals the capacity prints as 2113, which is how the gauge text shows it.
    QCOMPARE(QString::number(capacity, 'f', 0), QString("2113"));
    // The time prints as HH:mm:ss, and the distance value prints divided by 1000 to three
    // decimals, so 1250 becomes 1.250; "%p%" stays for the progress bar to fill.
    QCOMPARE(batteryGaugeFormat(capacity, QTime(1, 12, 5), 1250.0),
             QString("АКБ: %p% (2113Втч) | 01:12:05 время | 1.250 км"));
    // An estimate past a day has no time of day: its place stays empty.
    QCOMPARE(batteryGaugeFormat(capacity, QTime(), -20.0),
             QString("АКБ: %p% (2113Втч) |  время | -0.020 км"));
}

QTEST_APPLESS_MAIN(TestBatteryGauge)
#include "tst_batterygauge.moc"
