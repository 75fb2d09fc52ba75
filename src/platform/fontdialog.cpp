/*
 * Shows a font dialog with a list of all installed families, a style list, a size field with a
 * list of common sizes, strike and underline boxes, and a colour combo. Signals keep each text
 * field and its list in step. Every change calls updateSample, which reads the state back through
 * choice() and draws it on the sample label. setChoice loads a Choice with the list signals
 * blocked, accept checks name and size before closing, and ask runs the dialog modally.
 */
#include "fontdialog.h"

#include "appinfo.h"
#include "dialogs.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One entry of the colour combo: a Czech display name and the colour value stored as the item's
// data.
struct NamedColor {
    const char *name;
    int value;   // red in the low byte
};
// The sixteen basic colours.
const NamedColor kColors[] = {
    {"Černá", 0x000000},       {"Kaštanová", 0x000080}, {"Zelená", 0x008000},     {"Olivová", 0x008080},
    {"Námořnická", 0x800000},  {"Nachová", 0x800080},   {"Modrozelená", 0x808000}, {"Šedá", 0x808080},
    {"Stříbrná", 0xC0C0C0},    {"Červená", 0x0000FF},   {"Limetková", 0x00FF00},  {"Žlutá", 0x00FFFF},
    {"Modrá", 0xFF0000},       {"Fuchsiová", 0xFF00FF}, {"Akvamarínová", 0xFFFF00}, {"Bílá", 0xFFFFFF},
};

// A 24 by 12 swatch filled with the colour and framed in grey, used as the combo icon.
QIcon swatchIcon(int value)
{
    QPixmap pm(24, 12);
    pm.fill(colorFromValue(value));
    QPainter p(&pm);
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 23, 11);
    return QIcon(pm);
}

// The row index encodes the style, with bold adding 2 and italic 1; setChoice and choice rely on
// this order.
const QStringList kStyles = {QStringLiteral("Obyčejné"), QStringLiteral("Kurzíva"), QStringLiteral("Tučné"),
                             QStringLiteral("Tučná kurzíva")};
const QStringList kSizes = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                            QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                            QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};

// Up to four significant digits, e.g. 12 gives "12" and 10.5 gives "10.5", so whole sizes match
// the list entries exactly.
QString sizeText(double s) { return QString::number(s, 'g', 4); }

// Selects the first entry that begins with text (without regard to case).
void followText(QListWidget *list, const QString &text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            // The blocker stops the list's change signal from writing the item's full text back
            // into the field while the user is still typing.
            const QSignalBlocker b(list);
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i));
            return;
        }
    }
}
} // namespace

FontDialog::FontDialog(const Choice &initial, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Písmo"));

    auto *grid = new QGridLayout;
    auto *lName = new QLabel(QStringLiteral("&Písmo:"), this);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    lName->setBuddy(txtName);
    lstName = new QListWidget(this);
    lstName->setObjectName(QStringLiteral("lstName"));
    // Sorted, so the first prefix match found by followText is the alphabetically first family.
    lstName->addItems(QFontDatabase::families());
    lstName->sortItems();

    auto *lStyle = new QLabel(QStringLiteral("Řez &písma:"), this);
    lstStyle = new QListWidget(this);
    lstStyle->setObjectName(QStringLiteral("lstStyle"));
    lstStyle->addItems(kStyles);
    lStyle->setBuddy(lstStyle);

    auto *lSize = new QLabel(QStringLiteral("&Velikost:"), this);
    txtSize = new QLineEdit(this);
    txtSize->setObjectName(QStringLiteral("txtSize"));
    // Allows 1 to 1638 with one decimal; accept checks the range again because the validator still
    // lets incomplete text stand in the field.
    txtSize->setValidator(new QDoubleValidator(1, 1638, 1, txtSize));
    lSize->setBuddy(txtSize);
    lstSize = new QListWidget(this);
    lstSize->setObjectName(QStringLiteral("lstSize"));
    lstSize->addItems(kSizes);

    grid->addWidget(lName, 0, 0);
    grid->addWidget(txtName, 1, 0);
    grid->addWidget(lstName, 2, 0);
    grid->addWidget(lStyle, 0, 1);
    grid->addWidget(lstStyle, 2, 1);
    grid->addWidget(lSize, 0, 2);
    grid->addWidget(txtSize, 1, 2);
    grid->addWidget(lstSize, 2, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    lstName->setMinimumHeight(140);

    auto *effects = new QGroupBox(QStringLiteral("Efekty"), this);
    chkStrike = new QCheckBox(QStringLiteral("Př&eškrtnuté"), effects);
    chkStrike->setObjectName(QStringLiteral("chkStrike"));
    chkUnderline = new QCheckBox(QStringLiteral("Po&dtržené"), effects);
    chkUnderline->setObjectName(QStringLiteral("chkUnderline"));
    auto *lColor = new QLabel(QStringLiteral("&Barva:"), effects);
    cboColor = new QComboBox(effects);
    cboColor->setObjectName(QStringLiteral("cboColor"));
    for (const NamedColor &c : kColors)
        cboColor->addItem(swatchIcon(c.value), QString::fromUtf8(c.name), c.value);
    // -1 marks the entry that opens the colour dialog; after it is activated, the selection always
    // moves to a real colour.
    cboColor->addItem(QStringLiteral("Jiná..."), -1);
    lColor->setBuddy(cboColor);
    auto *el = new QVBoxLayout(effects);
    el->addWidget(chkStrike);
    el->addWidget(chkUnderline);
    el->addWidget(lColor);
    el->addWidget(cboColor);
    el->addStretch(1);

    auto *sampleBox = new QGroupBox(QStringLiteral("Ukázka"), this);
    lblSample = new QLabel(QStringLiteral("AaBbČčŽž"), sampleBox);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    lblSample->setAlignment(Qt::AlignCenter);
    lblSample->setMinimumSize(200, 70);
    auto *sl = new QVBoxLayout(sampleBox);
    sl->addWidget(lblSample);

    auto *lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sampleBox, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Storno"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FontDialog::reject);

    auto *v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(lower);
    v->addWidget(buttons);

    // Typing selects the first family that starts with the text, without overwriting what was
    // typed.
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString &t) {
        followText(lstName, t);
        updateSample();
    });
    // Picking a family copies its full name into the field; an empty text (no current item) leaves
    // the field alone.
    connect(lstName, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            txtName->setText(t);
        updateSample();
    });
    connect(lstStyle, &QListWidget::currentRowChanged, this, [this] { updateSample(); });
    // A typed size selects the exactly matching entry or clears the selection; the blocker stops
    // the list from writing back into the field.
    connect(txtSize, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QList<QListWidgetItem *> hit = lstSize->findItems(t, Qt::MatchExactly);
        const QSignalBlocker b(lstSize);
        lstSize->setCurrentItem(hit.isEmpty() ? nullptr : hit.first());
        updateSample();
    });
    connect(lstSize, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            txtSize->setText(t);
        updateSample();
    });
    connect(chkStrike, &QCheckBox::toggled, this, [this] { updateSample(); });
    connect(chkUnderline, &QCheckBox::toggled, this, [this] { updateSample(); });
    // activated is emitted only for a user choice, so setCurrentIndex calls from setChoice never
    // open the colour dialog.
    connect(cboColor, &QComboBox::activated, this, [this](int i) {
        if (cboColor->itemData(i).toInt() == -1) {
            // "Jiná...": any colour through the colour dialog.
            const int current = cboColor->property("lastColor").toInt();
            // Cancelling the colour dialog keeps the previous colour; a new colour gets its own
            // entry through colorIndex.
            const std::optional<int> c = Dialogs::color(this, current);
            cboColor->setCurrentIndex(colorIndex(c.value_or(current), true));
        }
        // lastColor holds the last real colour, which the colour dialog starts from and falls back
        // to on cancel.
        cboColor->setProperty("lastColor", cboColor->currentData().toInt());
        updateSample();
    });

    setChoice(initial);
}

// Returns the first entry whose data equals value. With add, a missing value gets a "Vlastní"
// entry just before "Jiná...", so the same colour later reuses that entry; without add, a miss
// gives -1.
int FontDialog::colorIndex(int value, bool add)
{
    for (int i = 0; i < cboColor->count(); ++i)
        if (cboColor->itemData(i).toInt() == value)
            return i;
    if (!add)
        return -1;
    const int at = cboColor->count() - 1;   // before "Jiná..."
    cboColor->insertItem(at, swatchIcon(value), QStringLiteral("Vlastní"), value);
    return at;
}

void FontDialog::setChoice(const Choice &c)
{
    // A name the screen does not have (a base font of another system) shows as
    // the font that stands in for it.
    QString name = c.name;
    // MatchFixedString compares whole names without regard to case; a name the list lacks is
    // replaced by the family Qt resolves it to.
    if (lstName->findItems(name, Qt::MatchFixedString).isEmpty() && !name.isEmpty())
        name = QFontInfo(QFont(name)).family();
    txtName->setText(name);
    const QList<QListWidgetItem *> names = lstName->findItems(name, Qt::MatchFixedString);
    {
        // Blocked so the list's signal does not rewrite the field just set; the sample is updated
        // once at the end.
        const QSignalBlocker b(lstName);
        lstName->setCurrentItem(names.isEmpty() ? nullptr : names.first());
        if (!names.isEmpty())
            lstName->scrollToItem(names.first());
    }
    // e.g. bold and italic together give row 3, "Tučná kurzíva".
    lstStyle->setCurrentRow((c.bold ? 2 : 0) + (c.italic ? 1 : 0));
    // A size of 0 or less leaves the field empty, which accept then rejects.
    txtSize->setText(c.size > 0 ? sizeText(c.size) : QString());
    {
        const QList<QListWidgetItem *> hit = lstSize->findItems(txtSize->text(), Qt::MatchExactly);
        const QSignalBlocker b(lstSize);
        lstSize->setCurrentItem(hit.isEmpty() ? nullptr : hit.first());
    }
    chkStrike->setChecked(c.strike);
    chkUnderline->setChecked(c.underline);
    // Only the low 24 bits are kept, so a value with higher bits set still matches a basic colour.
    cboColor->setCurrentIndex(colorIndex(c.color & 0xFFFFFF, true));
    cboColor->setProperty("lastColor", c.color & 0xFFFFFF);
    updateSample();
}

FontDialog::Choice FontDialog::choice() const
{
    Choice c;
    const QListWidgetItem *item = lstName->currentItem();
    // When the selected family equals the typed name apart from case, the list's spelling is used;
    // otherwise the trimmed typed text is.
    c.name = item && item->text().compare(txtName->text(), Qt::CaseInsensitive) == 0 ? item->text() : txtName->text().trimmed();
    // No selected style row (-1) counts as plain.
    const int style = std::max(0, lstStyle->currentRow());
    c.bold = style >= 2;
    c.italic = style % 2 == 1;
    // A comma is read as a decimal point; text that does not parse gives 0, which accept rejects.
    c.size = QLocale::c().toDouble(QString(txtSize->text()).replace(QLatin1Char(','), QLatin1Char('.')));
    c.strike = chkStrike->isChecked();
    c.underline = chkUnderline->isChecked();
    // The -1 of the "Jiná..." entry becomes 0.
    c.color = std::max(0, cboColor->currentData().toInt());
    return c;
}

void FontDialog::updateSample()
{
    const Choice c = choice();
    // An empty name falls back to the dialog's own family.
    QFont f(c.name.isEmpty() ? font().family() : c.name);
    // Capped at 48 points so that large sizes still fit the sample; the chosen size itself is
    // unchanged.
    if (c.size > 0)
        f.setPointSizeF(std::min(c.size, 48.0));
    f.setBold(c.bold);
    f.setItalic(c.italic);
    f.setStrikeOut(c.strike);
    f.setUnderline(c.underline);
    lblSample->setFont(f);
    QPalette p = lblSample->palette();
    p.setColor(QPalette::WindowText, colorFromValue(c.color));
    lblSample->setPalette(p);
}

void FontDialog::accept()
{
    const Choice c = choice();
    // Only fonts the screen offers.
    if (lstName->findItems(c.name, Qt::MatchFixedString).isEmpty()) {
        MsgBox::info(this, QStringLiteral("Písmo s tímto názvem neexistuje.\r\nVyberte písmo ze seznamu."), QMessageBox::Warning);
        txtName->setFocus();
        return;
    }
    // 0, the result of text that does not parse, fails here as well.
    if (!(c.size >= 1 && c.size <= 1638)) {
        MsgBox::info(this, QStringLiteral("Velikost musí být číslo mezi 1 a 1638."), QMessageBox::Warning);
        txtSize->setFocus();
        return;
    }
    QDialog::accept();
}

// The choice is read after exec, so it holds the values that accept checked.
std::optional<FontDialog::Choice> FontDialog::ask(const Choice &initial, QWidget *parent)
{
    FontDialog dlg(initial, parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.choice();
}
