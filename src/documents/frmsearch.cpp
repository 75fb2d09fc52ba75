/*
 * Builds the modal find-and-replace dialog over a DocumentHost and ties its controls to the shared
 * search state (Search::state) and the host's settings. Each switch writes its value into that
 * state as soon as the user changes it, and most changes also raise FreshSearch. Find and Replace
 * copy both texts into the state before calling into Search, while Replace all passes them as
 * arguments. Cancel writes every field back before closing. closeFound instead goes through done()
 * with m_closingFound raised, so that path leaves the state as the search set it.
 */
#include "frmsearch.h"

#include "search.h"
#include "documenthost.h"
#include "platform/settings.h"
#include "platform/helplauncher.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSearch::frmSearch(DocumentHost *host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Najít a nahradit..."));
    setModal(true);

    auto *lblFind = new QLabel(QStringLiteral("&Co hledat:"), this);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    lblFind->setBuddy(txtFind);
    auto *lblReplace = new QLabel(QStringLiteral("&Nahradit s:"), this);
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    lblReplace->setBuddy(txtReplace);

    auto *frame = new QGroupBox(QStringLiteral("Směr:"), this);
    frame->setObjectName(QStringLiteral("fraDirection"));
    optUp = new QRadioButton(QStringLiteral("Nahor&u"), frame);
    optUp->setObjectName(QStringLiteral("optUp"));
    optDown = new QRadioButton(QStringLiteral("&Dolů"), frame);
    optDown->setObjectName(QStringLiteral("optDown"));
    auto *fl = new QHBoxLayout(frame);
    fl->addWidget(optUp);
    fl->addWidget(optDown);
    fl->addStretch(1);

    chkMatchCase = new QCheckBox(QStringLiteral("Rozlišovat velikost &písmen"), this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    chkRegex = new QCheckBox(QStringLiteral("R&egulární výraz"), this);
    chkRegex->setObjectName(QStringLiteral("chkRegex"));
    chkRegex->setToolTip(QStringLiteral("Hledaný text je regulární výraz; v náhradě \\1 až \\9 vloží jeho skupiny, \\n konec řádku."));
    chkWholeWords = new QCheckBox(QStringLiteral("Celá &slova"), this);
    chkWholeWords->setObjectName(QStringLiteral("chkWholeWords"));

    // The helper turns off auto-default on every button, so Enter presses only the button made
    // default below, which is Find.
    auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdFind = button(QStringLiteral("cmdFind"), QStringLiteral("&Hledat"));
    cmdFind->setDefault(true);
    cmdReplace = button(QStringLiteral("cmdReplace"), QStringLiteral("Nah&radit"));
    cmdReplaceAll = button(QStringLiteral("cmdReplaceAll"), QStringLiteral("N&ahradit vše"));
    cmdHelp = button(QStringLiteral("cmdHelp"), QStringLiteral("Nápo&věda"));
    cmdHelp->setToolTip(QStringLiteral("Nápověda"));
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Zrušit"));

    auto *left = new QVBoxLayout;
    left->addWidget(lblFind);
    left->addWidget(txtFind);
    left->addWidget(lblReplace);
    left->addWidget(txtReplace);
    left->addWidget(frame);
    left->addWidget(chkMatchCase);
    left->addWidget(chkRegex);
    left->addWidget(chkWholeWords);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    for (QPushButton *b : {cmdFind, cmdReplace, cmdReplaceAll, cmdHelp, cmdCancel})
        right->addWidget(b);
    right->addStretch(1);
    auto *h = new QHBoxLayout(this);
    h->addLayout(left, 1);
    h->addLayout(right);
    txtFind->setMinimumWidth(260);

    // Load: the action buttons wait for a find text; direction and replacement
    // come from the search state.
    for (QPushButton *b : {cmdFind, cmdReplace, cmdReplaceAll})
        b->setEnabled(false);
    (m_host->settings().SearchDirection == 0 ? optUp : optDown)->setChecked(true);
    // The replacement and both switches are loaded before their signals are connected further
    // down, so loading them neither writes back into the state nor raises FreshSearch.
    txtReplace->setText(Search::state(*m_host).ReplaceWith);
    chkRegex->setChecked(Search::state(*m_host).RegularExpression);
    chkWholeWords->setChecked(Search::state(*m_host).WholeWords);

    // Every edit of the find text raises FreshSearch. The three action buttons are enabled only
    // while the text is non-empty, so emptying the box disables them again.
    connect(txtFind, &QLineEdit::textChanged, this, [this](const QString &t) {
        Search::state(*m_host).FreshSearch = true;
        for (QPushButton *b : {cmdFind, cmdReplace, cmdReplaceAll})
            b->setEnabled(!t.isEmpty());
    });
    // Stored as 1 or 0. This box is connected to clicked, so only a user's click updates it; the
    // regex and whole-word boxes use toggled, which also fires on programmatic changes, and they
    // raise FreshSearch as well.
    connect(chkMatchCase, &QCheckBox::clicked, this, [this] { Search::state(*m_host).MatchCase = chkMatchCase->isChecked() ? 1 : 0; });
    connect(chkRegex, &QCheckBox::toggled, this, [this](bool on) {
        Search::state(*m_host).RegularExpression = on;
        Search::state(*m_host).FreshSearch = true;
    });
    connect(chkWholeWords, &QCheckBox::toggled, this, [this](bool on) {
        Search::state(*m_host).WholeWords = on;
        Search::state(*m_host).FreshSearch = true;
    });
    // The direction goes to the host's settings at once, 0 for up and 1 for down, the same
    // encoding the constructor reads. This is why reject does not copy it.
    connect(optUp, &QRadioButton::clicked, this, [this] { m_host->settings().SearchDirection = 0; });
    connect(optDown, &QRadioButton::clicked, this, [this] { m_host->settings().SearchDirection = 1; });
    // Find and Replace store both texts in the shared state first, because the Search functions
    // they call take only the host and read the texts from there.
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        Search::state(*m_host).FindWhat = txtFind->text();
        Search::state(*m_host).ReplaceWith = txtReplace->text();
        Search::FindText(*m_host);
    });
    connect(cmdReplace, &QPushButton::clicked, this, [this] {
        Search::state(*m_host).FindWhat = txtFind->text();
        Search::state(*m_host).ReplaceWith = txtReplace->text();
        Search::FindForReplace(*m_host);
    });
    // Replace all hands the texts over directly, leaving the state's FindWhat and ReplaceWith
    // unchanged.
    connect(cmdReplaceAll, &QPushButton::clicked, this, [this] { Search::ReplaceAll(*m_host, txtFind->text(), txtReplace->text()); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("search.htm"), this);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearch::reject);
}

// The flag is raised only while done and hide run, so that reject, if reached on the way, leaves
// the state as the successful search left it. It is lowered afterwards so that a later cancel
// copies the fields as usual.
void frmSearch::closeFound()
{
    m_closingFound = true;
    done(QDialog::Accepted);
    hide();
    m_closingFound = false;
}

void frmSearch::reject()
{
    // The direction is not copied here because its radio buttons write the settings on every
    // click.
    if (!m_closingFound) {
        Search::State &st = Search::state(*m_host);
        st.FindWhat = txtFind->text();
        st.ReplaceWith = txtReplace->text();
        st.MatchCase = chkMatchCase->isChecked() ? 1 : 0;
        st.RegularExpression = chkRegex->isChecked();
        st.WholeWords = chkWholeWords->isChecked();
    }
    QDialog::reject();
}
