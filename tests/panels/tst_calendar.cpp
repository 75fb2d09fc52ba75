// Name days: the entry of a date (month and day without leading zeros), the
// shipped calendar's 366 days, "..." without the file, and the status bar: the
// label shows today's entry, notes and progress stand apart from it, and a click
// inserts the name day even while a note shows.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "panels/calendar.h"
#include "platform/clicklabel.h"
#include "platform/richtextbox.h"

#include <QLabel>
#include <QTest>

namespace {
const QString kCalendar = QStringLiteral(VARNEL_SOURCE_DIR "/data/calendar.ini");
}

class TestCalendar : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

private slots:
    void cleanup() { f.stop(); }

    void lookup_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 January") << QDate(2026, 1, 1) << "Nový rok - Den obnovy samostatného českého státu";
        QTest::newRow("29 February") << QDate(2024, 2, 29) << "Horymír";
        QTest::newRow("1 March") << QDate(2026, 3, 1) << "Bedřich";
        QTest::newRow("24 December") << QDate(2026, 12, 24) << "Adam a Eva - Štědrý den";
        QTest::newRow("26 December") << QDate(2026, 12, 26) << "Štěpán - 2. svátek vánoční";
    }
    void lookup()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(NameDays::lookup(kCalendar, date), expected);
    }

    void everyDayHasAnEntry()
    {
        for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
            const QString text = NameDays::lookup(kCalendar, d);
            QVERIFY2(text != QLatin1String("...") && !text.isEmpty(), qPrintable(d.toString(Qt::ISODate)));
        }
    }

    void missingFileOrKey()
    {
        QCOMPARE(NameDays::lookup(QStringLiteral("/nonexistent/calendar.ini"), QDate(2026, 5, 1)), QStringLiteral("..."));
        const QString dir = testutil::resetProgramDir();
        QVERIFY(testutil::writeAll(dir + QStringLiteral("/c.ini"), "[3]\r\n1=Bed\xF8ich\r\n"));
        QCOMPARE(NameDays::lookup(dir + QStringLiteral("/c.ini"), QDate(2026, 3, 1)), QStringLiteral("Bedřich"));
        QCOMPARE(NameDays::lookup(dir + QStringLiteral("/c.ini"), QDate(2026, 3, 2)), QStringLiteral("..."));
    }

    // The label shows today's entry; notes and progress never replace it, and a
    // click while a note shows inserts the name day.
    void statusBarKeepsNameDay()
    {
        f.start();
        QLabel *cal = f.main->lblCalendar;
        QCOMPARE(cal->text(), NameDays::lookup(NameDays::calendarPath(), QDate::currentDate()));
        // With the shipped calendar beside the program.
        QVERIFY(testutil::writeAll(f.dir + QStringLiteral("/data/calendar.ini"), testutil::readAll(kCalendar)));
        cal->setText(NameDays::dnesniSvatek());
        const QString today = NameDays::lookup(kCalendar, QDate::currentDate());
        QCOMPARE(cal->text(), today);
        QVERIFY(today != QLatin1String("..."));

        auto *note = f.main->picStatusBar->findChild<QLabel *>(QStringLiteral("lblNote"));
        QVERIFY(note);
        f.docs().showStatusNote(QStringLiteral("Vytištěno do souboru x.pdf"));
        QCOMPARE(cal->text(), today);
        QCOMPARE(note->text(), QStringLiteral("Vytištěno do souboru x.pdf"));
        QVERIFY(note->isVisible());

        DocWindow *w = f.docs().newDocument();
        w->rtbText->setText(QStringLiteral("[]"));
        w->rtbText->select(1, 0);
        emit static_cast<ClickLabel *>(cal)->clicked();
        QCOMPARE(w->rtbText->Text(), QLatin1Char('[') + today + QLatin1Char(']'));

        f.docs().showProgress(QStringLiteral("Nahrazení symbolů: 50 %"));
        QCOMPARE(cal->text(), today);
        QCOMPARE(note->text(), QStringLiteral("Nahrazení symbolů: 50 %"));
        f.docs().showProgress(QString());
        QCOMPARE(cal->text(), today);
        QCOMPARE(note->text(), QStringLiteral("Vytištěno do souboru x.pdf"));   // the note before the progress
    }
};

VARNEL_TEST(TestCalendar)
#include "tst_calendar.moc"
