// The colour palette: the swatches of the table, the colour taken from the grid
// cell under the pointer (also at cell edges and at a scaled size), the labels in
// web and text mode, and applying a colour to the active document.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/formatting.h"
#include "panels/palette.h"
#include "platform/richtextbox.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

class TestPalette : public QObject
{
    Q_OBJECT
private:
    AppFixture f;
    PalettePanel *panel() { return f.main->picColor->findChild<PalettePanel *>(); }

private slots:
    void cleanup() { f.stop(); }

    void swatches_data()
    {
        QTest::addColumn<int>("row");      // 1-based, as the table counts
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("html");
        QTest::newRow("1,1 white") << 1 << 1 << "#FFFFFF";
        QTest::newRow("1,2 black") << 1 << 2 << "#000000";
        QTest::newRow("8,6 red") << 8 << 6 << "#FF0000";
        QTest::newRow("3,4") << 3 << 4 << "#050C0C";
        QTest::newRow("19,14") << 19 << 14 << "#00330D";
        QTest::newRow("35,5 blue") << 35 << 5 << "#0000FF";
        QTest::newRow("43,11 red") << 43 << 11 << "#FF0000";
        QTest::newRow("44,12") << 44 << 12 << "#B4B467";
        QTest::newRow("44,14 last") << 44 << 14 << "#E6E600";
    }
    void swatches()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, html);
        QCOMPARE(Palette::htmlColor(Palette::swatch(row - 1, column - 1)), html);
    }

    void labels()
    {
        const int red = Palette::swatch(7, 5);
        QCOMPARE(red, 0x0000FF);   // red in the low byte
        QCOMPARE(Palette::colorLabelText(red, true), QStringLiteral(" #FF0000"));
        QCOMPARE(Palette::colorLabelText(red, false), QStringLiteral(" R-255 G-0 B-0"));
        QCOMPARE(Palette::colorLabelText(Palette::swatch(3, 13), false), QStringLiteral(" R-199 G-226 B-226"));
    }

    // Every pixel of the grid gives the swatch of its cell, at the natural size and
    // at sizes that do not divide evenly (where painted edges would blend).
    void colourFromCell_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("natural") << QSize();
        QTest::newRow("scaled up") << QSize(211, 663);
        QTest::newRow("scaled down") << QSize(97, 301);
    }
    void colourFromCell()
    {
        QFETCH(QSize, size);
        PaletteGrid g;
        if (size.isValid())
            g.setFixedSize(size);
        const QImage shot = g.grab().toImage();
        int checked = 0;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) {
                const int c = g.colorAt(QPoint(x, y));
                // The painted pixel is the same colour: what is seen is what is taken.
                const QRgb px = shot.pixel(x, y);
                if (qRed(px) != (c & 0xFF) || qGreen(px) != ((c >> 8) & 0xFF) || qBlue(px) != ((c >> 16) & 0xFF))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                ++checked;
            }
        QVERIFY(checked > 0);
        // The middle of each cell gives the swatch of the table.
        for (int r = 0; r < Palette::Rows; ++r)
            for (int c = 0; c < Palette::Columns; ++c) {
                const QPoint mid(((2 * c + 1) * g.width()) / (2 * Palette::Columns),
                                 ((2 * r + 1) * g.height()) / (2 * Palette::Rows));
                QCOMPARE(g.colorAt(mid), Palette::swatch(r, c));
            }
        QCOMPARE(g.colorAt(QPoint(-1, 0)), -1);
        QCOMPARE(g.colorAt(QPoint(g.width(), 0)), -1);
    }

    void webModeInsertsColour()
    {
        f.start();
        PalettePanel *p = panel();
        QVERIFY(p);
        f.main->settings().WebMode = true;
        DocWindow *w = f.docs().newDocument();
        w->rtbText->setText(QStringLiteral("color=X"));
        w->rtbText->select(6, 1);
        const int red = Palette::swatch(7, 5);
        p->preview(red);
        QCOMPARE(p->lblColorHex->text(), QStringLiteral(" #FF0000"));
        QCOMPARE(p->picPaleta->toolTip(), QStringLiteral(" #FF0000"));
        p->apply(red);
        QCOMPARE(w->rtbText->Text(), QStringLiteral("color=#FF0000"));
        // The next move after a switch to text mode shows the other format.
        f.main->settings().WebMode = false;
        p->preview(red);
        QCOMPARE(p->lblColorHex->text(), QStringLiteral(" R-255 G-0 B-0"));
    }

    void textModeColoursSelection()
    {
        f.start();
        PalettePanel *p = panel();
        f.main->settings().WebMode = false;
        DocWindow *w = f.docs().newDocument();
        QVERIFY(!w->isWeb());
        w->rtbText->setText(QStringLiteral("abc def"));
        w->rtbText->select(0, 3);
        const int blue = Palette::swatch(34, 4);
        // Through the mouse: a release over the cell of row 35, column 5.
        p->resize(200, 800);
        PaletteGrid *g = p->picPaleta;
        const QPoint cell((4 * g->width() + g->width() / 2) / Palette::Columns, (34 * g->height() + g->height() / 2) / Palette::Rows);
        QTest::mouseRelease(g, Qt::LeftButton, {}, cell);
        QCOMPARE(w->rtbText->Text(), QStringLiteral("abc def"));
        w->rtbText->select(0, 3);
        QCOMPARE(w->rtbText->SelColor().value_or(-1), blue);
        QCOMPARE(Formatting::swatchColor(f.docs(), 1), blue);
        QCOMPARE(Formatting::swatchColor(f.docs(), 2), blue);
        // Without a document only the swatches change.
        w->close();
        QApplication::processEvents();
        p->apply(Palette::swatch(0, 1));
        QCOMPARE(Formatting::swatchColor(f.docs(), 1), 0);
    }

    // A short panel scrolls the grid; a tall one needs no scroll bar.
    void scrollBars()
    {
        f.start();
        auto panelOwner = std::make_unique<PalettePanel>(f.docs());
        PalettePanel *p = panelOwner.get();
        p->show();
        p->resize(300, 2000);
        QApplication::processEvents();
        QVERIFY(p->fsbHor->isHidden());
        p->resize(300, 200);
        QApplication::processEvents();
        QVERIFY(!p->fsbHor->isHidden());
        const int top = p->picPaleta->y();
        p->fsbHor->setValue(p->fsbHor->maximum());
        QCOMPARE(p->picPaleta->y(), top - p->fsbHor->maximum());
        // The last row can be brought into view.
        QVERIFY(p->picPaleta->geometry().bottom() <= p->height());
    }
};

VARNEL_TEST(TestPalette)
#include "tst_palette.moc"
