// The documents' "Převod z RTF na HTML" command: converts, and undo gives the text back.
#include "testregistry.h"
#include "appfixture.h"

#include "convert/frmconvert.h"
#include "documents/docwindow.h"
#include "documents/registry.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestConvertCommand : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void convertsAndUndoes()
    {
        DocWindow *w = f.docs().newDocument();
        w->rtbText->setText(QStringLiteral("Tučný text"));
        w->rtbText->select(0, 5);
        // Bolds the first five characters, "Tučný", so that undo can later be checked for the
        // formatting as well as the text.
        w->rtbText->setSelBold(true);
        const QString before = w->rtbText->Text();
        // The dialog is modal: press its start button, then close it.
        QTimer::singleShot(0, this, [] {
            auto *dlg = qobject_cast<frmConvert *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->cmdStart->click();
            dlg->cmdClose->click();
        });
        QAction *a = w->commands().action(QStringLiteral("mNrtf"));
        QVERIFY(a && a->isEnabled());
        a->trigger();
        const QString html = w->rtbText->Text();
        QVERIFY2(html.contains(QStringLiteral("Tučný")), qPrintable(html));
        QVERIFY(html.contains(QLatin1Char('<')));
        // A Tag of "*" marks the document as modified by the conversion.
        QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));
        w->Undo();
        QCOMPARE(w->rtbText->Text(), before);
        // The same five characters are selected again so the check covers the restored bold; an
        // empty SelBold result counts as not bold.
        w->rtbText->select(0, 5);
        QCOMPARE(w->rtbText->SelBold().value_or(false), true);
    }
};

VARNEL_TEST(TestConvertCommand)
#include "tst_convertcommand.moc"
