// The dictionary panel: the four directions over one file each, the count label,
// the next-hit search (case counts, the position past the end, the reset), a
// missing file, loading deferred to the first showing, and the real English-Czech
// list with its about 150,000 records (counts and positions beyond 16 bits).
#include "testregistry.h"
#include "testutil.h"
#include "appfixture.h"

#include "panels/calendar.h"
#include "panels/dictionary.h"
#include "panels/manual.h"
#include "platform/clicklabel.h"
#include "platform/codepage.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/settings.h"

#include <QDir>
#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {
const char *const kFixture =
    "\"table\",\"tejbl\",\"podstatné jméno\",\"tabulka\"\r\n"
    "\"alphabet\",\"elfabet\",\"\",\"ABECEDA\"\r\n"
    "\"abbey\",\"\",\"\",\"opatství\"\r\n"
    "\"tab\",\"teb\",\"\",\"karta, záložka\"\r\n"
    "\"label\",\"lejbl\",\"\",\"štítek\"\r\n";

void writeDic(const QString &dir, const QString &name, const QString &text)
{
    QVERIFY(testutil::writeAll(dir + QStringLiteral("/data/dic/") + name + QStringLiteral(".txt"), Cp1250::encode(text)));
}

QStringList column(const ListModel *m, int c)
{
    QStringList out;
    for (int i = 0; i < m->count(); ++i)
        out << m->text(i, c);
    return out;
}
} // namespace

class TestDictionary : public QObject
{
    Q_OBJECT
private:
    Settings m_settings;
    QString m_dir;

private slots:
    void init()
    {
        m_dir = testutil::resetProgramDir();
        writeDic(m_dir, QStringLiteral("en-cz"), QString::fromUtf8(kFixture));
    }

    void directions_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QStringList>("first");     // column 1, sorted
        QTest::newRow("czen") << "czen" << QStringList{"Česky", "Anglicky"} << "CZ->EN / 5" << "CZ:" << "EN:"
                              << QStringList{"ABECEDA", "karta, záložka", "opatství", "štítek", "tabulka"};
        QTest::newRow("encz") << "encz" << QStringList{"Anglicky", "Česky"} << "EN->CZ / 5" << "EN:" << "CZ:"
                              << QStringList{"abbey", "alphabet", "label", "tab", "table"};
    }
    void directions()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, headers);
        QFETCH(QString, count);
        QFETCH(QString, label1);
        QFETCH(QString, label2);
        QFETCH(QStringList, first);
        DictionaryPanel p(m_settings);
        QVERIFY(p.loDic(code));
        const ListModel *m = p.lvDic->model();
        QCOMPARE(m->headers().mid(0, 2), headers);
        QCOMPARE(p.lblCount->text(), count);
        QCOMPARE(p.lblDic1->text(), label1);
        QCOMPARE(p.lblDic2->text(), label2);
        QCOMPARE(column(m, 0), first);   // Czech order: š after o, before t
        // Column 3 pronunciation, 4 note, from the same record as the words.
        const int row = int(first.indexOf(code == QLatin1String("czen") ? "tabulka" : "table"));
        QCOMPARE(m->text(row, 2), QStringLiteral("tejbl"));
        QCOMPARE(m->text(row, 3), QStringLiteral("podstatné jméno"));
        QCOMPARE(m->text(row, 1), code == QLatin1String("czen") ? QStringLiteral("table") : QStringLiteral("tabulka"));
    }

    // Each press finds the next row after the last hit; case counts; a pass that
    // reaches the end without a hit starts again at the first row; after a hit in
    // the last row the position stands past the end until the text is edited.
    void search_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("presses");   // column 1 of each press's selected row, "-" no hit
        QTest::newRow("czen ab: tabulka, not ABECEDA") << "czen" << "ab" << QStringList{"tabulka", "-", "-"};
        QTest::newRow("czen t: every row holding t") << "czen" << "t" << QStringList{"karta, záložka", "opatství", "štítek", "tabulka", "-", "-"};
        QTest::newRow("encz lab: a miss, then from the top") << "encz" << "lab" << QStringList{"label", "-", "label"};
        QTest::newRow("encz ab: abbey, table") << "encz" << "ab" << QStringList{"abbey", "alphabet", "label", "tab", "table", "-", "-"};
        QTest::newRow("encz tab") << "encz" << "tab" << QStringList{"tab", "table", "-", "-"};
    }
    void search()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QStringList, presses);
        DictionaryPanel p(m_settings);
        QVERIFY(p.loDic(code));
        QVERIFY(!p.cmdSearch->isEnabled());
        p.txtSearch->setText(text);
        QVERIFY(p.cmdSearch->isEnabled());
        for (int i = 0; i < presses.size(); ++i) {
            const int hit = p.search();
            if (presses.at(i) == QLatin1String("-")) {
                QCOMPARE(hit, -1);
            } else {
                QVERIFY2(hit >= 0, qPrintable(QString::number(i)));
                QCOMPARE(p.lvDic->model()->text(hit, 0), presses.at(i));
                QCOMPARE(p.lvDic->currentRow(), hit);
                QCOMPARE(p.searchPosition(), hit + 1);
                QCOMPARE(p.txtDic1->text(), presses.at(i));
            }
        }
        // Editing the text starts again at the first row.
        p.txtSearch->setText(text + QStringLiteral("x"));
        p.txtSearch->setText(text);
        QCOMPARE(p.searchPosition(), 0);
        QCOMPARE(p.lvDic->model()->text(p.search(), 0), presses.first());
    }

    // Header clicks: the same column again reverses it, another column sorts by its
    // text, and coming back keeps the direction that column had.
    void headerClicks()
    {
        DictionaryPanel p(m_settings);
        QVERIFY(p.loDic(QStringLiteral("czen")));
        const QStringList asc{"ABECEDA", "karta, záložka", "opatství", "štítek", "tabulka"};
        QStringList desc = asc;
        std::reverse(desc.begin(), desc.end());
        p.lvDic->clickColumn(0);
        QCOMPARE(column(p.lvDic->model(), 0), desc);
        p.lvDic->clickColumn(1);
        QCOMPARE(column(p.lvDic->model(), 1), (QStringList{"abbey", "alphabet", "label", "tab", "table"}));
        p.lvDic->clickColumn(0);
        QCOMPARE(column(p.lvDic->model(), 0), desc);
        p.lvDic->clickColumn(0);
        QCOMPARE(column(p.lvDic->model(), 0), asc);
        // The search follows the displayed order.
        p.txtSearch->setText(QStringLiteral("t"));
        QCOMPARE(p.lvDic->model()->text(p.search(), 0), QStringLiteral("karta, záložka"));
    }

    void boxesShowTheEntry()
    {
        DictionaryPanel p(m_settings);
        QVERIFY(p.loDic(QStringLiteral("czen")));
        p.txtSearch->setText(QStringLiteral("karta"));
        QVERIFY(p.search() >= 0);
        QCOMPARE(p.txtDic1->text(), QStringLiteral("karta, záložka"));   // the quoted comma stayed in one field
        QCOMPARE(p.txtDic2->text(), QStringLiteral("tab"));
        QCOMPARE(p.txtDic3->toPlainText(), QStringLiteral("teb\n"));
    }

    // A missing file: the headers already show the new direction, the count label
    // and the field labels keep the previous one, the list is empty, and the reason is given.
    void missingFile()
    {
        DictionaryPanel p(m_settings);
        QVERIFY(p.loDic(QStringLiteral("czen")));
        QString error;
        QVERIFY(!p.loDic(QStringLiteral("czde"), &error));
        QVERIFY(error.contains(QStringLiteral("de-cz.txt")));
        QCOMPARE(p.lvDic->model()->count(), 0);
        QCOMPARE(p.lvDic->model()->headers().mid(0, 2), (QStringList{"Česky", "Německy"}));
        QCOMPARE(p.lblCount->text(), QStringLiteral("CZ->EN / 5"));
        QCOMPARE(p.lblDic2->text(), QStringLiteral("EN:"));
        QVERIFY(p.txtDic3->toPlainText().contains(QStringLiteral("neexistuje")));
    }

    // A short record ends the reading; the records before it stay.
    void shortRecordStops()
    {
        writeDic(m_dir, QStringLiteral("de-cz"), QStringLiteral("\"Haus\",\"haus\",\"\",\"dům\"\r\n\"Baum\",\"strom\"\r\n\"Tisch\",\"\",\"\",\"stůl\"\r\n"));
        DictionaryPanel p(m_settings);
        QVERIFY(!p.loDic(QStringLiteral("decz")));
        QCOMPARE(column(p.lvDic->model(), 0), QStringList{"Haus"});
    }

    // Start-up defers the reading to the panel's first showing.
    void deferredUntilShown()
    {
        DictionaryPanel p(m_settings);
        p.setDeferredLoading(true);
        QVERIFY(p.loDic(QStringLiteral("encz")));
        QVERIFY(!p.isLoaded());
        QCOMPARE(p.lvDic->model()->count(), 0);
        p.resize(300, 500);
        p.show();
        QTRY_VERIFY(p.isLoaded());
        QCOMPARE(p.lvDic->model()->count(), 5);
        QCOMPARE(p.lblCount->text(), QStringLiteral("EN->CZ / 5"));
        QCOMPARE(p.lvDic->model()->headers().first(), QStringLiteral("Anglicky"));
        // Once shown, a direction is read at once (on the reading thread).
        QVERIFY(p.loDic(QStringLiteral("czen")));
        QTRY_COMPARE(p.lblCount->text(), QStringLiteral("CZ->EN / 5"));
        QCOMPARE(p.lvDic->model()->text(0, 0), QStringLiteral("ABECEDA"));
        // A reading that fails keeps the count label of the direction before.
        QVERIFY(p.loDic(QStringLiteral("decz")));
        QTRY_VERIFY(p.isLoaded());
        QCOMPARE(p.lblCount->text(), QStringLiteral("CZ->EN / 5"));
        QVERIFY(p.txtDic3->toPlainText().contains(QStringLiteral("de-cz.txt")));
    }

    // The real list: far more records than 16 bits count, found in both directions.
    void realEnglishCzech()
    {
        const QString src = QStringLiteral(VARNEL_SOURCE_DIR "/data/dic/en-cz.txt");
        QVERIFY(QFile::copy(src, m_dir + QStringLiteral("/data/dic/en-cz.txt.new")));
        QFile::remove(m_dir + QStringLiteral("/data/dic/en-cz.txt"));
        QVERIFY(QFile::rename(m_dir + QStringLiteral("/data/dic/en-cz.txt.new"), m_dir + QStringLiteral("/data/dic/en-cz.txt")));

        DictionaryPanel p(m_settings);
        QString error;
        QVERIFY2(p.loDic(QStringLiteral("encz"), &error), qPrintable(error));
        const int count = p.lvDic->model()->count();
        QVERIFY2(count >= 100000, qPrintable(QString::number(count)));
        QCOMPARE(p.lblCount->text(), QStringLiteral("EN->CZ / ") + QString::number(count));

        // A word late in the order: its row and the position are beyond 32,767.
        p.txtSearch->setText(QStringLiteral("zebra"));
        const int hit = p.search();
        QVERIFY(hit > 32767);
        QVERIFY(p.lvDic->model()->text(hit, 0).contains(QStringLiteral("zebra")));
        QCOMPARE(p.searchPosition(), hit + 1);
        QCOMPARE(p.txtDic2->text(), QStringLiteral("zebra"));   // the Czech word

        // The other direction reads the same file: the same count, Czech words first.
        QVERIFY(p.loDic(QStringLiteral("czen")));
        QCOMPARE(p.lvDic->model()->count(), count);
        QCOMPARE(p.lblCount->text(), QStringLiteral("CZ->EN / ") + QString::number(count));
        p.txtSearch->setText(QStringLiteral("slovník"));
        const int cz = p.search();
        QVERIFY(cz >= 0);
        QVERIFY(p.lvDic->model()->text(cz, 0).contains(QStringLiteral("slovník")));
        QVERIFY(!p.txtDic2->text().isEmpty());
        // Sorted in Czech order once: ž words stand at the end.
        QVERIFY(p.lvDic->model()->text(count - 1, 0).startsWith(QStringLiteral("ž"), Qt::CaseInsensitive)
                || p.lvDic->model()->text(count - 1, 0).startsWith(QStringLiteral("Ž")));
    }
};

// Pictures of the main window with each side panel, for a look by eye:
// VARNEL_SHOT_DIR=folder (run under xvfb).  The program's real data are used.
class TestSidePanelShots : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

private slots:
    void cleanup() { f.stop(); }

    void screenshots()
    {
        const QString out = qEnvironmentVariable("VARNEL_SHOT_DIR");
        if (out.isEmpty())
            QSKIP("VARNEL_SHOT_DIR not set");
        QDir().mkpath(out);
        f.start();
        for (const QString &rel : {QStringLiteral("dic/en-cz.txt"), QStringLiteral("dic/de-cz.txt"),
                                   QStringLiteral("stnd/HTML.txt"), QStringLiteral("stnd/CSS.txt"),
                                   QStringLiteral("calendar.ini")}) {
            QDir().mkpath(QFileInfo(f.dir + QStringLiteral("/data/") + rel).absolutePath());
            QVERIFY(QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR "/data/") + rel, f.dir + QStringLiteral("/data/") + rel));
        }
        mdiMain *m = f.main.get();
        m->resize(1200, 860);
        m->lblCalendar->setText(NameDays::dnesniSvatek());
        auto *dic = m->picDictionary->findChild<DictionaryPanel *>();
        auto *man = m->picManual->findChild<ManualPanel *>();
        QVERIFY(dic->loDic(QStringLiteral("czen")));   // deferred: read at the first showing
        man->loadManual(QStringLiteral("HTML"));
        f.docs().newDocument();
        f.docs().showStatusNote(QStringLiteral("Soubor byl uložen v kódování UTF-8."));
        const auto shot = [&](const QString &name) {
            QTest::qWait(150);
            QVERIFY(m->grab().save(out + QLatin1Char('/') + name + QStringLiteral(".png")));
        };
        m->showLeftPanel(QStringLiteral("color"));
        shot(QStringLiteral("panel-palette"));
        QElapsedTimer t;
        t.start();
        m->showLeftPanel(QStringLiteral("dictionary"));
        QTRY_VERIFY(dic->isLoaded());
        qInfo("dictionary read and shown at the first showing: %lld ms, %d rows", t.elapsed(), dic->lvDic->model()->count());
        dic->txtSearch->setText(QStringLiteral("slovník"));
        dic->search();
        shot(QStringLiteral("panel-dictionary"));
        m->showLeftPanel(QStringLiteral("webmanual"));
        man->txtMaSearch->setText(QStringLiteral("table"));
        man->search();
        shot(QStringLiteral("panel-manual"));
        m->setLeftPanelWidth(4200);
        shot(QStringLiteral("panel-manual-wide"));
        m->showLeftPanel(QStringLiteral("dictionary"));
        shot(QStringLiteral("panel-dictionary-wide"));
    }
};

VARNEL_TEST(TestDictionary)
VARNEL_TEST(TestSidePanelShots)
#include "tst_dictionary.moc"
