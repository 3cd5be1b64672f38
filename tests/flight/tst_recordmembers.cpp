#include "finitemembers.h"

#include <QtTest>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Addresses = std::vector<std::pair<QString, std::uintptr_t>>;

// Members of one access are laid out in declaration order, so the lists' entries must have
// strictly rising addresses: an entry named twice or out of place breaks the rise.
QString firstOutOfOrder(const Addresses &addresses)
{
    for (size_t i = 1; i < addresses.size(); ++i)
        if (addresses[i].second <= addresses[i - 1].second)
            return addresses[i].first;
    return {};
}

template <typename Member> std::uintptr_t addressOf(const Member &member)
{
    return reinterpret_cast<std::uintptr_t>(&member);
}

// Makes every number of a member a non-number; returns how many it holds.
int poison(double &x)
{
    x = std::numeric_limits<double>::quiet_NaN();
    return 1;
}

int poison(float &x)
{
    x = std::numeric_limits<float>::quiet_NaN();
    return 1;
}

int poison(Matrix3 &matrix)
{
    int count = 0;
    for (auto &row : matrix.m)
        for (double &element : row)
            count += poison(element);
    return count;
}

int poison(CubicCurve &curve)
{
    int count = 0;
#define POISON(member) count += poison(curve.member);
    CUBIC_CURVE_MEMBERS(POISON)
#undef POISON
    return count;
}

int poison(MotorState &motor)
{
    int count = 0;
#define POISON(member) count += poison(motor.member);
#define LEAVE(member)
    MOTOR_STATE_MEMBERS(POISON, LEAVE)
#undef POISON
#undef LEAVE
    return count;
}

}  // namespace

class TestRecordMembers : public QObject {
    Q_OBJECT

private slots:
    void listsNameEachMemberOnceInOrder();
    void eachNumberIsChecked_data();
    void eachNumberIsChecked();
};

void TestRecordMembers::listsNameEachMemberOnceInOrder()
{
    const SimulationState s;
    Addresses record;
#define ADDRESS(member) record.push_back({#member, addressOf(s.member)});
    SIMULATION_STATE_MEMBERS(ADDRESS, ADDRESS)
#undef ADDRESS
    QVERIFY2(firstOutOfOrder(record).isEmpty(), qPrintable(firstOutOfOrder(record)));

    Addresses motor;
#define ADDRESS(member) motor.push_back({#member, addressOf(s.tiltMotor1.member)});
    MOTOR_STATE_MEMBERS(ADDRESS, ADDRESS)
#undef ADDRESS
    QVERIFY2(firstOutOfOrder(motor).isEmpty(), qPrintable(firstOutOfOrder(motor)));
}

using Poison = int (*)(SimulationState &);
Q_DECLARE_METATYPE(Poison)

void TestRecordMembers::eachNumberIsChecked_data()
{
    QTest::addColumn<Poison>("poisonMember");
#define ROW(member)                                                                                \
    QTest::newRow(#member) << Poison([](SimulationState &s) { return poison(s.member); });
#define NO_ROW(member)
    SIMULATION_STATE_MEMBERS(ROW, NO_ROW)
#undef ROW
#undef NO_ROW
}

// A member that holds non-numbers is named, each of its numbers once, and nothing else is.
void TestRecordMembers::eachNumberIsChecked()
{
    QFETCH(Poison, poisonMember);

    SimulationState s;
    const int count = poisonMember(s);
    const QString member = QTest::currentDataTag();
    const QStringList names = nonFiniteMembers(s);
    QCOMPARE(names.size(), count);
    for (const QString &name : names)
        QVERIFY2(name == member || name.startsWith(member + '.') || name.startsWith(member + '['),
                 qPrintable(name));
}

QTEST_APPLESS_MAIN(TestRecordMembers)
#include "tst_recordmembers.moc"
