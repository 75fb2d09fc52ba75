#pragma once
// The dictionary panel (picDictionary): four translation directions between
// Czech and English or German.  The direction's word list is read from
// "\data\dic\en-cz.txt" or "de-cz.txt" (records of four fields: foreign word,
// pronunciation, note, Czech word; Windows-1250) into a sorted four-column list;
// the search box finds the next entry whose first column holds a text, and the
// three boxes above the list show the selected entry.
//
// The lists are long (about 150,000 entries English-Czech): counts and positions
// are int, the list is one model sorted once per load, and the file is read only
// when the panel is first shown, so that the program's start does not wait for it.
#include "platform/commands.h"
#include "platform/listsearch.h"

#include "platform/listview.h"

#include <QList>
#include <QString>
#include <QWidget>

class ClickLabel;
class ListView;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QThread;
class QToolButton;
class Settings;

namespace Dictionary {

// One direction: its code, menu caption, file base name, column headers, the
// field shown in column 1 and column 2 (0-based record fields), box labels and
// the count label's prefix.
struct Direction {
    QString code, caption, file, header1, header2;
    int field1, field2;
    QString label1, label2, countPrefix;
};
const QList<Direction> &directions();
const Direction *direction(const QString &code);
QString dictionaryPath(const QString &file);

// The rows of a direction from a dictionary file: column 1 and 2 the direction's
// fields, 3 pronunciation, 4 note; each row's sort key of column 1 is its rank in
// the list's order (Czech, without regard to case).  Appends what it read; false
// (and error) when the file cannot be read or a record is short: the rows before
// it stay.  Touches no widget (runs on the reading thread).
bool readRows(const QString &path, const Direction &d, QList<ListRow> *rows, QString *error = nullptr);

} // namespace Dictionary

class DictionaryPanel : public QWidget
{
    Q_OBJECT
public:
    DictionaryPanel(Settings &settings, QWidget *parent = nullptr);
    ~DictionaryPanel() override;

    ClickLabel *lblCount = nullptr;
    QLabel *lblDic1 = nullptr, *lblDic2 = nullptr;
    QLineEdit *txtDic1 = nullptr, *txtDic2 = nullptr;
    QPlainTextEdit *txtDic3 = nullptr;
    ListView *lvDic = nullptr;
    QLineEdit *txtSearch = nullptr;
    QToolButton *cmdSearch = nullptr;
    QMenu *mDictionary = nullptr;

    // Loads a direction ("czen", "encz", "czde", "decz").  False (error set) when
    // the file could not be read whole; the rows read so far stay, the count label
    // keeps its text.  With deferred loading the file is read on a thread once the
    // panel shows (at once when it does), and the result comes later.
    bool loDic(const QString &code, QString *error = nullptr);
    // The start-up's way: read at the first showing, away from the window.
    void setDeferredLoading(bool on) { m_defer = on; }
    bool isLoaded() const { return m_pending.isEmpty() && m_reading.isEmpty(); }
    QString currentDirection() const { return m_code; }

    // The search button: the next row after the last hit whose column 1 holds the
    // search text; -1 when this press found none.
    int search();
    int searchPosition() const { return m_search.position(); }   // DicSearchPos

    CommandSet &commands() { return m_commands; }
    // Column widths, full-row selection and grid lines from the settings (after they were read).
    void applySettings();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Reading {
        QList<ListRow> rows;
        bool ok = false;
        QString error;
    };
    bool load(const QString &code, QString *error);
    void startReading(const QString &code);
    void begin(const Dictionary::Direction &d);
    bool finish(const Dictionary::Direction &d, QList<ListRow> rows, bool ok, const QString &err, QString *error);
    void showSelected();
    void popupMenu(const QPoint &globalPos);
    Settings &m_settings;
    CommandSet m_commands;
    ListSearch::NextHit m_search{0};   // DicSearchPos
    QString m_code;
    QString m_pending;     // to read when the panel shows
    QString m_reading;     // being read on m_reader
    QString m_countBefore; // the count label before a reading (kept when it fails)
    QThread *m_reader = nullptr;
    bool m_defer = false;
};
