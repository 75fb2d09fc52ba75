#pragma once
// The web manual panel (picManual): quick reference of six web languages.  The
// chosen language's keywords stand in a coloured list with their descriptions;
// the search box finds the next keyword holding a text; a double click or Enter
// inserts the keyword into the active document as a snippet of its kind.
//
// Manual files: "\data\stnd\<LANGUAGE>.txt", records of three fields (kind code,
// keyword, description), Windows-1250.
#include "platform/listsearch.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class DocumentHost;
class ListView;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace WebManual {

// The languages of the box, in its order; also the files' base names.
QStringList languages();
QString manualPath(const QString &language);

// The text a double click inserts for a row of kind with keyword, around the
// selection; empty for a kind (or comment keyword) that inserts nothing.
QString insertionText(const QString &kind, const QString &keyword, const QString &selection);

} // namespace WebManual

class ManualPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ManualPanel(DocumentHost &host, QWidget *parent = nullptr);

    QComboBox *cboManual = nullptr;
    QLineEdit *txtMaSearch = nullptr;
    QToolButton *cmdMaSearch = nullptr;
    ListView *lvManual = nullptr;
    QPlainTextEdit *txtManual = nullptr;

    // Loads the language (the box follows); false with error when the file is
    // missing or a record is short (the rows read so far stay).
    bool loadManual(const QString &language, QString *error = nullptr);
    // The search button.
    void search();
    // Inserts the current row into the active document.
    void insertCurrent();
    // The colours of the kinds follow the code-colouring settings.
    void applyColors();
    // Column widths, grid and full-row selection from the settings, and the colours.
    void applySettings();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void showDescription();
    DocumentHost &m_host;
    ListSearch::NextHit m_search{0};   // ManSearchPos
};
