#pragma once
// Spell checking without widgets: the installed dictionaries, one checker for the
// whole program (the dictionary chosen, the personal word list, the words
// ignored this session), and the words of a paragraph worth checking (in web
// documents only the text between the tags).
//
// The dictionaries are the system's Hunspell files (<code>.aff and <code>.dic,
// /usr/share/hunspell).  The personal word list is UTF-8, one word a line, in
// the user's data folder.
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>

class Hunspell;
class QThread;

namespace Spell {

struct Dictionary {
    QString code;   // "cs_CZ"
    QString name;   // "čeština"
    QString aff, dic;
};

// The folders searched for dictionaries (for tests: setDictionaryFolders).
QStringList dictionaryFolders();
void setDictionaryFolders(const QStringList &folders);   // empty: the system's
// Every dictionary found, by name.
QList<Dictionary> installedDictionaries();
// The Czech name of a dictionary code: "cs_CZ" "čeština", "en_US" "angličtina (USA)".
QString languageName(const QString &code);

// The personal word list (for tests: setPersonalListPath).
QString personalListPath();
void setPersonalListPath(const QString &path);   // empty: the user's data folder

// ---- words ----
struct Word {
    int start;
    int length;
};
// What a paragraph of a web document is at its start: where the markup scan stands.
struct MarkupState {
    enum Mode : std::uint8_t { Text, Tag, Comment, Script, Style, Code };
    Mode mode = Text;
    char quote = 0;           // in a tag: the quote of the value being read
    std::uint8_t after = 0;   // in a tag: the mode its end leads to (Script, Style) or 0
    bool operator==(const MarkupState &o) const { return mode == o.mode && quote == o.quote && after == o.after; }
};
// The words of a paragraph to check.  markup: the paragraph is HTML source, read
// from *state (which is left as it stands at the paragraph's end); only words of
// the text count, not tags, attribute names or values, comments, scripts,
// styles, server code, nor words joined to an entity.  Words with a digit, of one
// letter, and the pieces of addresses (http://..., name@host, www.) are left out.
QList<Word> words(QStringView text, MarkupState *state = nullptr);

// ---- the checker ----
class Checker : public QObject
{
    Q_OBJECT
public:
    static Checker &instance();
    ~Checker() override;

    enum class Status { Off, Loading, Ready, Missing };
    Status status() const { return m_status; }
    QString language() const { return m_language; }
    // Chooses the dictionary (its code) and starts loading it in the background
    // when it is not the one loaded.  A code that is not installed: Missing.
    void setLanguage(const QString &code);
    // Waits for the load started (tests, benchmarks).
    void waitUntilLoaded();

    // True for a word the dictionary, the personal list or "Ignorovat vše" knows;
    // also true while no dictionary is ready.  Results are kept per word.
    bool isCorrect(const QString &word);
    // Up to max suggestions.
    QStringList suggestions(const QString &word, int max = 8);
    // "Přidat do slovníku": into the personal list (written at once).  False and
    // *error when the list could not be written (the word is known this session).
    bool addToPersonal(const QString &word, QString *error = nullptr);
    // "Ignorovat vše": known until the program ends.
    void ignore(const QString &word);

    // For tests: forget the ignored words and reread the personal list.
    void resetSession();

signals:
    // The dictionary became ready or missing, or the known words changed: the
    // underlines are to be worked out again.
    void changed();

private:
    Checker();
    void loaded();
    void readPersonal();

    Status m_status = Status::Off;
    QString m_language;
    std::unique_ptr<Hunspell> m_speller;
    bool m_utf8 = true;   // the dictionary's encoding is UTF-8
    std::shared_ptr<std::unique_ptr<Hunspell>> m_pending;   // filled by the loading thread
    QThread *m_loader = nullptr;
    QSet<QString> m_personal, m_ignored;
    QHash<QString, bool> m_known;   // words checked so far
};

} // namespace Spell
