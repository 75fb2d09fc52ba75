// The command registry: one declaration per command gives the action, its menu
// place, its tooltip and its key; handlers and enabled rules are bound by id.
#include "testregistry.h"

#include "platform/commands.h"
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QWidget>

namespace {
const QList<Command> &table()
{
    static const QList<Command> t = {
        {"mFile", "mFnew", "&Nový", QKeySequence(Qt::CTRL | Qt::Key_N), "document-new"},
        {"mFile", "mFopen", "&Otevřít...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mFile", "-"},
        {"mFile", "mFmore", "Další"},
        {"mFmore", "mFone", "Jedna"},
        {"mFmore", "mFtwo", "Dvě", QKeySequence(Qt::Key_F5)},
        {"mFile", "mFlater", "Později"},
        {{}, "new", "Nový", {}, "document-new", false, "mFnew"},
        {{}, "mode", "Režim", {}, {}, true},
    };
    return t;
}
} // namespace

class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    // Registers the table globally before any test runs, since Commands::find, Commands::tooltipOf
    // and Commands::shortcutRows look rows up by id without any CommandSet.
    void initTestCase() { Commands::registerTable(&table()); }

    // A tooltip is the text without its ampersand, followed by the key in brackets; dots stay, and
    // a row without a key gets no brackets. The row "new" has no key of its own but names mFnew,
    // so it shows Ctrl+N.
    void tooltipsAreMadeFromTheDeclaration_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("own key") << "mFnew" << "Nový (Ctrl+N)";
        QTest::newRow("dots kept") << "mFopen" << "Otevřít... (Ctrl+O)";
        QTest::newRow("no key") << "mFlater" << "Později";
        QTest::newRow("button naming a menu key") << "new" << "Nový (Ctrl+N)";
    }
    void tooltipsAreMadeFromTheDeclaration()
    {
        QFETCH(QString, id);
        QFETCH(QString, tooltip);
        // The owner widget is the parent handed to declare for the actions it creates.
        QWidget owner;
        CommandSet set;
        set.declare(table(), &owner);
        // The action built by declare and the registry helper must give the same text.
        QCOMPARE(set.action(id)->toolTip(), tooltip);
        QCOMPARE(Commands::tooltipOf(*Commands::find(id)), tooltip);
    }

    // A bound command runs by its id; an unbound one is shown disabled and does
    // nothing; an enabled rule decides until it is evaluated again.
    void commandsRunByIdAndFollowTheirRules()
    {
        QWidget owner;
        CommandSet set;
        set.declare(table(), &owner);
        int runs = 0;
        bool allowed = false;
        // bind succeeds for a declared id. Because the enabled rule answers false at this point,
        // the action is disabled as soon as it is bound, and trigger refuses to run it.
        QVERIFY(set.bind(QStringLiteral("mFnew"), [&] { ++runs; }, [&] { return allowed; }));
        QVERIFY(!set.action(QStringLiteral("mFnew"))->isEnabled());
        QVERIFY(!set.trigger(QStringLiteral("mFnew")));
        // Changing the flag alone does nothing; the rule is only asked again when updateEnabled
        // runs.
        allowed = true;
        set.updateEnabled();
        QVERIFY(set.trigger(QStringLiteral("mFnew")));
        QCOMPARE(runs, 1);
        // mFlater was never bound, so it stays disabled and trigger returns false. An id that was
        // never declared fails both trigger and bind.
        QVERIFY(!set.action(QStringLiteral("mFlater"))->isEnabled());
        QVERIFY(!set.trigger(QStringLiteral("mFlater")));
        QVERIFY(!set.trigger(QStringLiteral("unknown")));
        QVERIFY(!set.bind(QStringLiteral("unknown"), [] {}));
        // one action per id, also when the same row comes twice
        QCOMPARE(set.declare(table().first(), &owner), set.action(QStringLiteral("mFnew")));
    }

    // Menus are built from the rows that name them, in table order, with
    // separators and submenus; toolbars place ids.
    void menusAndToolbarsPlaceIds()
    {
        QWidget owner;
        CommandSet set;
        set.declare(table(), &owner);
        // buildMenu takes the menu name and its title. The unique_ptr is declared after owner, so
        // it deletes the menu first.
        std::unique_ptr<QMenu> m(set.buildMenu({QStringLiteral("mFile"), QStringLiteral("&Soubor")}, &owner));
        QStringList items;
        // Each entry is listed as "-" for a separator, as the submenu's object name for a submenu,
        // or else as the action's object name, which the expected list shows to be its id.
        for (QAction *a : m->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->objectName() : a->objectName());
        QCOMPARE(items, (QStringList{"mFnew", "mFopen", "-", "mFmore", "mFlater"}));
        // The submenu is found by its object name among the top menu's children, and it holds
        // exactly the two mFmore rows.
        auto *sub = m->findChild<QMenu *>(QStringLiteral("mFmore"));
        QVERIFY(sub);
        QCOMPARE(sub->actions().size(), 2);
        QToolBar bar;
        // The id "-" becomes a separator on the bar too, so three ids give three actions.
        set.fillToolBar(&bar, {QStringLiteral("new"), QStringLiteral("-"), QStringLiteral("mode")});
        QCOMPARE(bar.actions().size(), 3);
        // The checkable mode command appears on the bar as a widget whose object name is its id.
        QVERIFY(bar.widgetForAction(set.action(QStringLiteral("mode")))->objectName() == QLatin1String("mode"));
        QVERIFY(set.action(QStringLiteral("mode"))->isCheckable());
    }

    // A key of a command runs it when it is enabled and is taken either way;
    // other keys are left to the editor.
    void keysRunTheirCommand()
    {
        QWidget owner;
        CommandSet set;
        set.declare(table(), &owner);
        int runs = 0;
        // This binding has no enabled rule, so mFtwo stays enabled and F5 runs it once.
        set.bind(QStringLiteral("mFtwo"), [&] { ++runs; });
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QVERIFY(set.handleKey(&f5));
        QCOMPARE(runs, 1);
        // With the action disabled directly, F5 is still taken and handleKey returns true, but the
        // handler does not run again.
        set.action(QStringLiteral("mFtwo"))->setEnabled(false);
        QVERIFY(set.handleKey(&f5));
        QCOMPARE(runs, 1);
        QKeyEvent ctrlO(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(set.handleKey(&ctrlO));        // unbound: taken, nothing runs
        // A plain letter with text is not the key of any command, so handleKey returns false.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QVERIFY(!set.handleKey(&plain));
    }

    // The key member of each row is collected. mFnew and mFtwo must appear, "new" must not because
    // it only borrows its key, and removeDuplicates returning 0 proves that no entry comes twice.
    void shortcutRowsListEveryKeyOnce()
    {
        const QList<Command> rows = Commands::shortcutRows();
        QStringList ids;
        for (const Command &c : rows)
            ids << c.key;
        QVERIFY(ids.contains(QStringLiteral("mFnew")));
        QVERIFY(ids.contains(QStringLiteral("mFtwo")));
        QVERIFY(!ids.contains(QStringLiteral("new")));
        QCOMPARE(ids.removeDuplicates(), 0);
    }
};

// The dialog service: a script answers in place of the screen and keeps what
// was asked; scripts nest.
class TestDialogService : public QObject
{
    Q_OBJECT
private slots:
    // A real Yes/No box closed with Escape answers Cancel, not No.
    void escapeInAQuestionIsNoAnswer()
    {
        // No script is active, so message opens a real box. The single-shot timers fire inside its
        // modal loop and act on whichever message box is modal at that moment.
        QVERIFY(!Dialogs::script());
        QTimer::singleShot(50, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(Dialogs::message(nullptr, QStringLiteral("Uložit?"), QMessageBox::Yes | QMessageBox::No),
                 int(QMessageBox::Cancel));
        // The second round clicks No explicitly, to show that a real No still comes back as No.
        QTimer::singleShot(50, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::No)->click();
        });
        QCOMPARE(Dialogs::message(nullptr, QStringLiteral("Uložit?"), QMessageBox::Yes | QMessageBox::No),
                 int(QMessageBox::No));
    }

    void scriptAnswersAndRecords()
    {
        // While outer lives, Dialogs::script() returns it and every dialog call is answered from
        // it. Messages take messageAnswer.
        Dialogs::Script outer;
        outer.messageAnswer = QMessageBox::Yes;
        // saveAnswers are used one per call, in order: first the path, then an empty string. Once
        // they are used up, saveFile keeps giving an empty string.
        outer.saveAnswers = {QStringLiteral("/tmp/a.htm"), QString()};
        QCOMPARE(Dialogs::message(nullptr, QStringLiteral("Otázka?"), QMessageBox::Yes | QMessageBox::No), int(QMessageBox::Yes));
        QCOMPARE(Dialogs::saveFile(nullptr, QStringLiteral("Uložit jako"), QStringLiteral("*.htm")), QStringLiteral("/tmp/a.htm"));
        QCOMPARE(Dialogs::saveFile(nullptr, QStringLiteral("Uložit jako"), QStringLiteral("*.htm")), QString());
        QCOMPARE(Dialogs::saveFile(nullptr, QStringLiteral("Uložit jako"), QStringLiteral("*.htm")), QString());
        // With no answer scripted for color or text input, each call returns an empty optional.
        QVERIFY(!Dialogs::color(nullptr, 0x123456));            // no answer: cancelled
        QVERIFY(!Dialogs::inputText(nullptr, QStringLiteral("Název"), QStringLiteral("Název:")));
        // Each call is recorded by kind together with its request. The message, given no title,
        // was recorded with the default title, and the color request keeps the initial value
        // 0x123456.
        QCOMPARE(outer.requests(Dialogs::Kind::Message).size(), 1);
        QCOMPARE(outer.requests(Dialogs::Kind::Message).first().title, QStringLiteral("Varnel Text Editor"));
        QCOMPARE(outer.requests(Dialogs::Kind::Color).first().initial.toInt(), 0x123456);
        {
            // The inner script takes over while it lives. Its answerer sees each request and
            // returns a value for color and text input, and an empty QVariant for anything else.
            Dialogs::Script inner;
            inner.answerer = [](const Dialogs::Request &r) -> QVariant {
                if (r.kind == Dialogs::Kind::Color)
                    return 0xFF;
                if (r.kind == Dialogs::Kind::InputText)
                    return r.initial.toString() + QStringLiteral("!");
                return QVariant();
            };
            // The answerer's 0xFF becomes the chosen color, and the text request gets "!" appended
            // to its initial text, so "ab" comes back as "ab!".
            QCOMPARE(Dialogs::color(nullptr, 0), std::optional<int>(0xFF));
            QCOMPARE(Dialogs::inputText(nullptr, QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("ab")),
                     std::optional<QString>(QStringLiteral("ab!")));
            QCOMPARE(Dialogs::script(), &inner);
        }
        // Destroying inner makes outer active again. Outer still counts one color request, because
        // inner recorded the one it answered.
        QCOMPARE(Dialogs::script(), &outer);
        QCOMPARE(outer.requests(Dialogs::Kind::Color).size(), 1);   // the inner one kept its own
    }
};

VARNEL_TEST(TestCommands)
VARNEL_TEST(TestDialogService)
#include "tst_commands.moc"
