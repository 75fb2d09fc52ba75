// The About window: system facts, the licence page, the page buttons, the
// system tool and the one window the menus open.
#include "testregistry.h"
#include "appfixture.h"

#include "app/frmabout.h"
#include "documents/docwindow.h"
#include "platform/paths.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

// Each test builds its own frmAbout and checks it directly; init resets the program directory
// first, so a licence.txt left by an earlier test cannot change what the licence page shows.
class TestAbout : public QObject
{
    Q_OBJECT
private:
    // Counts only visible top-level widgets named "frmAbout", so a hidden window left over from
    // another test does not raise the count that the menu test compares with 1.
    static int openAboutWindows()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmAbout") && w->isVisible())
                ++n;
        return n;
    }

private slots:
    void init() { testutil::resetProgramDir(); }

    void systemFactsAreFilled()
    {
        const SystemFacts s = SystemFacts::gather();
        QVERIFY(!s.os.isEmpty());
        QVERIFY(!s.version.isEmpty());
        QVERIFY(!s.user.isEmpty());
        QVERIFY(s.physTotal > 0);
        // physFree may equal physTotal but never exceed it; the virtual figures add swap to the
        // physical ones, which is why they can only be equal or larger.
        QVERIFY(s.physFree >= 0 && s.physFree <= s.physTotal);
        QVERIFY(s.virtTotal >= s.physTotal);
        QVERIFY(s.virtFree >= s.physFree);

        frmAbout w;
        for (QLabel *l : {w.lblOS, w.lblOSVersion, w.lblUser, w.lblPhysTotal, w.lblPhysFree, w.lblVirtTotal, w.lblVirtFree}) {
            // Every fact label holds a leading space and at least one character after it, e.g. "
            // 3000000 kB"; the object name in the failure message tells which label was empty.
            QVERIFY2(l->text().startsWith(QLatin1Char(' ')) && l->text().size() > 1, qPrintable(l->objectName()));
        }
        QCOMPARE(w.lblPhysTotal->text(), SystemFacts::memoryText(s.physTotal));
        QVERIFY(w.lblPhysTotal->text().endsWith(QLatin1String(" kB")));
    }

    // Amounts beyond 2 GiB and 4 GiB keep their value (64-bit, no wrap).
    void memoryIn64Bits()
    {
        SystemFacts s;
        // Each amount is in kB and is multiplied by 1024: 67108864 kB gives 68719476736 bytes, and
        // MemAvailable (50331648 kB, not MemFree) gives the free figure 51539607552.
        QVERIFY(s.parseMeminfo("MemTotal:       67108864 kB\nMemFree:         1000 kB\nMemAvailable:   50331648 kB\n"
                               "SwapTotal:       8388608 kB\nSwapFree:        4194304 kB\n"));
        QCOMPARE(s.physTotal, Q_INT64_C(68719476736));
        QCOMPARE(s.physFree, Q_INT64_C(51539607552));
        // Virtual amounts add swap: (67108864 + 8388608) kB × 1024 = 77309411328, and (50331648 +
        // 4194304) kB × 1024 = 55834574848.
        QCOMPARE(s.virtTotal, Q_INT64_C(77309411328));
        QCOMPARE(s.virtFree, Q_INT64_C(55834574848));
        QCOMPARE(SystemFacts::memoryText(s.physTotal),
                 QStringLiteral(" ") + QLocale().toString(Q_INT64_C(67108864)) + QStringLiteral(" kB"));
        // Without MemAvailable (old kernels) the free memory is MemFree.
        SystemFacts old;
        QVERIFY(old.parseMeminfo("MemTotal: 3000000 kB\nMemFree: 2500000 kB\n"));
        // 2500000 kB × 1024 = 2560000000 is above 2147483647, so a 32-bit int would wrap here;
        // with no swap lines the virtual total equals the physical one.
        QCOMPARE(old.physFree, Q_INT64_C(2560000000));
        QCOMPARE(old.virtTotal, old.physTotal);
        // Text with no recognisable line is refused rather than giving zeros.
        QVERIFY(!SystemFacts().parseMeminfo("garbage"));
    }

    void licencePage()
    {
        {
            // Scoped so this window is gone before licence.txt is copied; with no such file beside
            // the program, the page shows the built-in text and cannot be edited.
            frmAbout w;
            QCOMPARE(w.rtbLicence->toPlainText(), frmAbout::defaultLicenceText());
            QVERIFY(w.rtbLicence->isReadOnly());
        }
        // QFile::copy does not overwrite, so this step needs a program directory without
        // licence.txt, which the reset in init provides.
        QVERIFY(QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR "/LICENSE"), Paths::programPath(QStringLiteral("\\licence.txt"))));
        frmAbout w;
        // Page 3 is the licence page; this window was built after the copy, so its text comes from
        // the copied file.
        w.mujClick(3);
        QCOMPARE(w.pages->currentWidget(), w.picLicence);
        const QString text = w.rtbLicence->toPlainText();
        QVERIFY(text.contains(QLatin1String("GNU GENERAL PUBLIC LICENSE")));
        QVERIFY(text.contains(QLatin1String("Version 3, 29 June 2007")));
    }

    void pageButtons()
    {
        auto *w = new frmAbout;
        // The QPointer turns null once the window is deleted; QTRY_VERIFY keeps the event loop
        // running until that deferred deletion has happened.
        QPointer<frmAbout> guard(w);
        w->show();
        QCOMPARE(w->currentPage(), 0);
        QVERIFY(w->picButton[0]->isChosen());
        // Pages are visited out of order, and after each click exactly one of the five buttons is
        // chosen: the one of the current page.
        for (int page : {2, 1, 3}) {
            QTest::mouseClick(w->picButton[page], Qt::LeftButton);
            QCOMPARE(w->currentPage(), page);
            for (int i = 0; i < 5; ++i)
                QCOMPARE(w->picButton[i]->isChosen(), i == page);
        }
        // Button 4 does not choose a page; it closes the window.
        QTest::mouseClick(w->picButton[4], Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());       // closed and deleted
        // Escape closes it too.
        auto *again = new frmAbout;
        QPointer<frmAbout> guard2(again);
        again->show();
        QTest::keyClick(again, Qt::Key_Escape);
        QTRY_VERIFY(guard2.isNull());
    }

    // Without a system tool on PATH the message says so; nothing else runs.
    void systemToolMissing()
    {
        // PATH names only an empty temporary directory, so no system tool can be found;
        // Dialogs::Script records the message instead of showing it.
        QTemporaryDir empty;
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(empty.path()));
        Dialogs::Script script;
        frmAbout w;
        QCOMPARE(frmAbout::findSysInfoTool(), QString());
        QVERIFY(!w.StartSysInfo());
        // A program of the list, found on PATH, is the one that would start.
        const QString fake = empty.path() + QStringLiteral("/hardinfo");
        // An owner-executable shell script with a name from the tool list is enough for
        // findSysInfoTool to return its full path.
        QVERIFY(testutil::writeAll(fake, "#!/bin/sh\n"));
        QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(frmAbout::findSysInfoTool(), fake);
        // PATH is put back before the message checks, so a failing check there does not leave the
        // process with the empty PATH.
        qputenv("PATH", oldPath);
        // Only the failed StartSysInfo spoke; findSysInfoTool asks no dialog, so the count is
        // exactly 1.
        QCOMPARE(script.requests(Dialogs::Kind::Message).size(), 1);
        QCOMPARE(script.requests(Dialogs::Kind::Message).first().text,
                 QStringLiteral("La información del sistema no está disponible en este momento."));
    }

    // Both menus open the same single window, not modal.
    void oneWindowFromBothMenus()
    {
        AppFixture f;
        f.start();
        QVERIFY(f.main->commands().trigger(QStringLiteral("mMabout")));
        QCOMPARE(openAboutWindows(), 1);
        DocWindow *w = f.docs().newDocument();
        // The document menu's command reaches the same window: the count staying at 1 shows the
        // window already open is reused.
        QVERIFY(w->commands().trigger(QStringLiteral("mPabout")));
        QCOMPARE(openAboutWindows(), 1);
        QWidget *about = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("frmAbout"))
                about = t;
        // The loop keeps the last window with that name; it must exist and must not block the
        // windows behind it.
        QVERIFY(about && !about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("  O programu Varnel Text Editor"));
        about->close();
        f.stop();
    }
};

VARNEL_TEST(TestAbout)
#include "tst_about.moc"
