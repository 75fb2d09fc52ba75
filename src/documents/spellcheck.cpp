/*
 * Finds installed Hunspell dictionaries and names them in Czech, splits a paragraph of text (or of
 * HTML source, with a MarkupState carried from one paragraph to the next) into the words worth
 * checking, and runs the one shared Checker. Checker::setLanguage starts a QThread that builds the
 * Hunspell object into a shared slot. Checker::loaded then moves it into m_speller, either when
 * the thread's finished signal arrives or when waitUntilLoaded forces it. Until that happens,
 * isCorrect reports every word as correct. Answers are cached in m_known, which is cleared
 * whenever the dictionary, the session or its size limit changes it; the personal word list is
 * read at construction and on resetSession and rewritten whole on addToPersonal.
 */
#include "spellcheck.h"

#include <hunspell/hunspell.hxx>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <iconv.h>
#include <algorithm>

namespace Spell {

namespace {
// Set by setDictionaryFolders; while it is empty, dictionaryFolders builds its default list on
// each call.
QStringList g_folders;
// Set by setPersonalListPath; while it is empty, personalListPath falls back to the user's generic
// data folder.
QString g_personalPath;

// Text in the dictionary's encoding and back (most dictionaries are UTF-8; the
// others go through iconv).
class Recoder
{
public:
    // The name is trimmed and upper-cased before comparing, so "utf-8" counts as UTF-8, and an
    // empty name is taken as UTF-8 too. Otherwise one iconv descriptor is opened for each
    // direction; one that fails to open stays iconv_t(-1), and convert then reports failure.
    explicit Recoder(const std::string &encoding)
    {
        QString e = QString::fromStdString(encoding).trimmed().toUpper();
        m_utf8 = e.isEmpty() || e == QLatin1String("UTF-8") || e == QLatin1String("UTF8");
        if (!m_utf8) {
            const QByteArray name = e.toLatin1();
            m_to = iconv_open(name.constData(), "UTF-8");
            m_from = iconv_open("UTF-8", name.constData());
        }
    }
    // Only descriptors that actually opened are closed; in the UTF-8 case both are still
    // iconv_t(-1) and nothing is closed.
    ~Recoder()
    {
        if (m_to != iconv_t(-1))
            iconv_close(m_to);
        if (m_from != iconv_t(-1))
            iconv_close(m_from);
    }
    // False when the word has a character the dictionary's encoding lacks.
    bool encode(const QString &word, std::string *out) const
    {
        const QByteArray u = word.toUtf8();
        if (m_utf8) {
            *out = u.toStdString();
            return true;
        }
        return convert(m_to, u, out);
    }
    // Gives an empty QString when the bytes cannot be converted; suggestions drops such empty
    // results.
    QString decode(const std::string &s) const
    {
        if (m_utf8)
            return QString::fromStdString(s);
        std::string out;
        return convert(m_from, QByteArray::fromStdString(s), &out) ? QString::fromStdString(out) : QString();
    }

private:
    // Converts the whole input in one iconv call; it fails on a character the target lacks, on
    // invalid input or on a buffer that is too small.
    static bool convert(iconv_t cd, const QByteArray &in, std::string *out)
    {
        if (cd == iconv_t(-1))
            return false;
        // Resets the descriptor's shift state, so a stateful encoding does not carry state over
        // from the previous word.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray src = in;
        char *inp = src.data();
        size_t inLeft = size_t(src.size());
        // Four output bytes per input byte plus 8: a 10-byte UTF-8 word gets 48 bytes of room.
        std::string buf(src.size() * 4 + 8, '\0');
        char *outp = buf.data();
        size_t outLeft = buf.size();
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1))
            return false;
        // outLeft is the room iconv left unused, so the string keeps exactly the bytes written.
        buf.resize(buf.size() - outLeft);
        *out = std::move(buf);
        return true;
    }
    bool m_utf8 = true;
    iconv_t m_to = iconv_t(-1), m_from = iconv_t(-1);
};

// Combining marks count as word characters, so a letter followed by a separate accent stays one
// word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
// The ASCII apostrophe or U+2019; words only accepts one between two word characters.
bool isApostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }
} // namespace

// ---- dictionaries ----------------------------------------------------------------

QStringList dictionaryFolders()
{
    // A list that was set replaces the defaults entirely. In the defaults the user's own folder
    // comes first, so its dictionary wins over a system one with the same code.
    if (!g_folders.isEmpty())
        return g_folders;
    QStringList out;
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!user.isEmpty())
        out << user + QStringLiteral("/hunspell");
    out << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell")
        << QStringLiteral("/usr/share/myspell/dicts");
    return out;
}

void setDictionaryFolders(const QStringList &folders) { g_folders = folders; }

// "-" is turned into "_" before splitting; the language is lower-cased and the country
// upper-cased. Traces: "en_GB" gives "angličtina (Velká Británie)"; "CS-cz" becomes "cs_CZ", which
// is in alone, and gives "čeština"; "de_LI" gives "němčina (LI)" because an unknown country stays
// as its code; "xx_YY" is returned unchanged.
QString languageName(const QString &code)
{
    static const QHash<QString, QString> languages = {
        {QStringLiteral("cs"), QStringLiteral("čeština")},        {QStringLiteral("sk"), QStringLiteral("slovenština")},
        {QStringLiteral("en"), QStringLiteral("angličtina")},     {QStringLiteral("de"), QStringLiteral("němčina")},
        {QStringLiteral("pl"), QStringLiteral("polština")},       {QStringLiteral("fr"), QStringLiteral("francouzština")},
        {QStringLiteral("es"), QStringLiteral("španělština")},    {QStringLiteral("it"), QStringLiteral("italština")},
        {QStringLiteral("pt"), QStringLiteral("portugalština")},  {QStringLiteral("ru"), QStringLiteral("ruština")},
        {QStringLiteral("uk"), QStringLiteral("ukrajinština")},   {QStringLiteral("hu"), QStringLiteral("maďarština")},
        {QStringLiteral("nl"), QStringLiteral("nizozemština")},   {QStringLiteral("sv"), QStringLiteral("švédština")},
        {QStringLiteral("da"), QStringLiteral("dánština")},       {QStringLiteral("nb"), QStringLiteral("norština (bokmål)")},
        {QStringLiteral("nn"), QStringLiteral("norština (nynorsk)")}, {QStringLiteral("fi"), QStringLiteral("finština")},
        {QStringLiteral("el"), QStringLiteral("řečtina")},        {QStringLiteral("hr"), QStringLiteral("chorvatština")},
        {QStringLiteral("sl"), QStringLiteral("slovinština")},    {QStringLiteral("sr"), QStringLiteral("srbština")},
        {QStringLiteral("bg"), QStringLiteral("bulharština")},    {QStringLiteral("ro"), QStringLiteral("rumunština")},
        {QStringLiteral("lt"), QStringLiteral("litevština")},     {QStringLiteral("lv"), QStringLiteral("lotyština")},
        {QStringLiteral("et"), QStringLiteral("estonština")},     {QStringLiteral("tr"), QStringLiteral("turečtina")},
        {QStringLiteral("la"), QStringLiteral("latina")},         {QStringLiteral("eo"), QStringLiteral("esperanto")},
    };
    static const QHash<QString, QString> countries = {
        {QStringLiteral("US"), QStringLiteral("USA")},           {QStringLiteral("GB"), QStringLiteral("Velká Británie")},
        {QStringLiteral("AU"), QStringLiteral("Austrálie")},     {QStringLiteral("CA"), QStringLiteral("Kanada")},
        {QStringLiteral("ZA"), QStringLiteral("Jižní Afrika")},  {QStringLiteral("NZ"), QStringLiteral("Nový Zéland")},
        {QStringLiteral("IE"), QStringLiteral("Irsko")},         {QStringLiteral("IN"), QStringLiteral("Indie")},
        {QStringLiteral("DE"), QStringLiteral("Německo")},       {QStringLiteral("AT"), QStringLiteral("Rakousko")},
        {QStringLiteral("CH"), QStringLiteral("Švýcarsko")},     {QStringLiteral("FR"), QStringLiteral("Francie")},
        {QStringLiteral("BE"), QStringLiteral("Belgie")},        {QStringLiteral("ES"), QStringLiteral("Španělsko")},
        {QStringLiteral("MX"), QStringLiteral("Mexiko")},        {QStringLiteral("AR"), QStringLiteral("Argentina")},
        {QStringLiteral("PT"), QStringLiteral("Portugalsko")},   {QStringLiteral("BR"), QStringLiteral("Brazílie")},
    };
    const QStringList parts = QString(code).replace(QLatin1Char('-'), QLatin1Char('_')).split(QLatin1Char('_'));
    const QString lang = parts.value(0).toLower();
    const QString country = parts.value(1).toUpper();
    const QString name = languages.value(lang);
    if (name.isEmpty())
        return code;
    // Languages with one dictionary the system usually holds are named alone.
    static const QSet<QString> alone = {QStringLiteral("cs_CZ"), QStringLiteral("sk_SK"), QStringLiteral("pl_PL"),
                                        QStringLiteral("it_IT"), QStringLiteral("ru_RU"), QStringLiteral("uk_UA"),
                                        QStringLiteral("hu_HU"), QStringLiteral("nl_NL"), QStringLiteral("sv_SE"),
                                        QStringLiteral("da_DK"), QStringLiteral("nb_NO"), QStringLiteral("nn_NO"),
                                        QStringLiteral("fi_FI"), QStringLiteral("el_GR"), QStringLiteral("hr_HR"),
                                        QStringLiteral("sl_SI"), QStringLiteral("bg_BG"), QStringLiteral("ro_RO"),
                                        QStringLiteral("lt_LT"), QStringLiteral("lv_LV"), QStringLiteral("et_EE"),
                                        QStringLiteral("tr_TR")};
    if (country.isEmpty() || alone.contains(lang + QLatin1Char('_') + country))
        return name;
    return name + QStringLiteral(" (") + countries.value(country, country) + QLatin1Char(')');
}

// Folders are scanned in order and files by name within each folder. A code already seen is
// skipped, so the first folder holding it wins. A .dic counts only with its .aff beside it, and
// the result is sorted by display name, not by code.
QList<Dictionary> installedDictionaries()
{
    QList<Dictionary> out;
    QSet<QString> seen;
    for (const QString &folder : dictionaryFolders()) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &fi : files) {
            // completeBaseName keeps everything before the last dot, so "en_US.dic" gives the code
            // "en_US".
            const QString code = fi.completeBaseName();
            const QString aff = fi.absolutePath() + QLatin1Char('/') + code + QStringLiteral(".aff");
            // Hyphenation patterns (hyph_*) share the suffix; they are no word lists.
            if (code.startsWith(QLatin1String("hyph_")) || seen.contains(code) || !QFileInfo::exists(aff))
                continue;
            seen.insert(code);
            out.append({code, languageName(code), aff, fi.absoluteFilePath()});
        }
    }
    std::sort(out.begin(), out.end(), [](const Dictionary &a, const Dictionary &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return out;
}

QString personalListPath()
{
    if (!g_personalPath.isEmpty())
        return g_personalPath;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/varnel/pravopis.txt");
}

void setPersonalListPath(const QString &path) { g_personalPath = path; }

// ---- words -------------------------------------------------------------------------

namespace {
// Checks the remaining length first, so mid never reaches past the end of the text.
bool startsWithNoCase(QStringView text, qsizetype at, QLatin1String what)
{
    return text.size() - at >= what.size() && text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Marks what a paragraph of HTML source is: 1 text, 0 markup, 2 an entity.
std::vector<std::uint8_t> markupMask(QStringView t, MarkupState &st)
{
    // Everything starts as markup (0), and only characters reached in Text mode become 1 or 2.
    // When a comment, code block or script runs past the end, the function returns early with the
    // rest left at 0 and st.mode unchanged, so the next paragraph continues inside it.
    std::vector<std::uint8_t> mask(size_t(t.size()), 0);
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        switch (st.mode) {
        case MarkupState::Text: {
            const QChar c = t.at(i);
            // A "<" as the last character of the paragraph cannot start a tag and is marked as
            // text.
            if (c == QLatin1Char('<') && i + 1 < n) {
                const QChar d = t.at(i + 1);
                if (startsWithNoCase(t, i, QLatin1String("<!--"))) {
                    st.mode = MarkupState::Comment;
                    i += 4;
                    continue;
                }
                // "<?" and "<%" open a code block; Code mode skips it without marking anything.
                if (d == QLatin1Char('?') || d == QLatin1Char('%')) {
                    st.mode = MarkupState::Code;
                    i += 2;
                    continue;
                }
                // "<!--" was tested first, so only other "<!" forms such as a doctype end up in
                // Tag mode.
                if (d.isLetter() || d == QLatin1Char('/') || d == QLatin1Char('!')) {
                    st.mode = MarkupState::Tag;
                    st.quote = 0;
                    st.after = 0;
                    // after remembers that the closing ">" leads into raw script or style content
                    // rather than back to text.
                    if (startsWithNoCase(t, i, QLatin1String("<script")))
                        st.after = MarkupState::Script;
                    else if (startsWithNoCase(t, i, QLatin1String("<style")))
                        st.after = MarkupState::Style;
                    // Only the "<" is consumed here; Tag mode consumes the rest of the tag, one
                    // character at a time.
                    ++i;
                    continue;
                }
            }
            // An entity is "&", an optional "#", then letters or digits up to 31 characters after
            // the "&", ended by ";". Trace "&amp;" at 0: j stops at 4 on ";", so positions 0 to 4
            // become 2 and i moves to 5. Without a ";" within the paragraph, the "&" is plain
            // text.
            if (c == QLatin1Char('&')) {
                qsizetype j = i + 1;
                if (j < n && t.at(j) == QLatin1Char('#'))
                    ++j;
                while (j < n && j - i < 32 && t.at(j).isLetterOrNumber())
                    ++j;
                if (j < n && j > i + 1 && t.at(j) == QLatin1Char(';')) {
                    std::fill(mask.begin() + i, mask.begin() + j + 1, 2);
                    i = j + 1;
                    continue;
                }
            }
            mask[size_t(i)] = 1;
            ++i;
            continue;
        }
        case MarkupState::Tag: {
            // Inside a quoted attribute value a ">" does not end the tag; st.quote holds the
            // opening quote until its match comes.
            const QChar c = t.at(i++);
            if (st.quote) {
                if (c == QLatin1Char(st.quote))
                    st.quote = 0;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                st.quote = char(c.unicode());
            } else if (c == QLatin1Char('>')) {
                // "<script ... />" has no content.
                const bool empty = i >= 2 && t.at(i - 2) == QLatin1Char('/');
                // i has already moved past ">", so t.at(i - 2) is the character before it; a "/"
                // in the previous paragraph is not seen.
                st.mode = (st.after && !empty) ? MarkupState::Mode(st.after) : MarkupState::Text;
                st.after = 0;
            }
            continue;
        }
        case MarkupState::Comment: {
            // Without a "-->" in this paragraph, the rest stays markup and Comment mode carries
            // on.
            const qsizetype e = t.indexOf(QLatin1String("-->"), i);
            if (e < 0)
                return mask;
            i = e + 3;
            st.mode = MarkupState::Text;
            continue;
        }
        case MarkupState::Code: {
            // Whichever of "?>" and "%>" comes first closes the block, whatever opened it. With e
            // = -1 and e2 = 5, e becomes 5; with e = 3 and e2 = 5, e stays 3.
            qsizetype e = t.indexOf(QLatin1String("?>"), i);
            const qsizetype e2 = t.indexOf(QLatin1String("%>"), i);
            if (e < 0 || (e2 >= 0 && e2 < e))
                e = e2;
            if (e < 0)
                return mask;
            i = e + 2;
            st.mode = MarkupState::Text;
            continue;
        }
        case MarkupState::Script:
        case MarkupState::Style: {
            // i lands just after the "<" of the closing tag, so Tag mode consumes "/script ...>"
            // and, with after cleared, returns to Text.
            const QLatin1String end = st.mode == MarkupState::Script ? QLatin1String("</script") : QLatin1String("</style");
            const qsizetype e = t.indexOf(end, i, Qt::CaseInsensitive);
            if (e < 0)
                return mask;
            i = e + 1;
            st.mode = MarkupState::Tag;
            st.quote = 0;
            st.after = 0;
            continue;
        }
        }
    }
    return mask;
}
} // namespace

// Without a state, the mask stays empty and every character counts as prose. With one, the
// paragraph is masked once and the state is left ready for the next paragraph.
QList<Word> words(QStringView text, MarkupState *state)
{
    QList<Word> out;
    std::vector<std::uint8_t> mask;
    if (state)
        mask = markupMask(text, *state);
    auto prose = [&](qsizetype i) { return mask.empty() || mask[size_t(i)] == 1; };
    // Bounds-checked because it is called with p - 1 and q, which can lie just outside the text.
    auto entity = [&](qsizetype i) { return !mask.empty() && i >= 0 && i < text.size() && mask[size_t(i)] == 2; };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // One stretch between blanks: an address in it leaves it all out.
        while (i < n && text.at(i).isSpace())
            ++i;
        qsizetype e = i;
        while (e < n && !text.at(e).isSpace())
            ++e;
        const QStringView chunk = text.mid(i, e - i);
        const bool address = chunk.contains(QLatin1String("://")) || chunk.contains(QLatin1Char('@'))
                             || chunk.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
        if (!address) {
            qsizetype p = i;
            // A word is a run of word characters, with an apostrophe allowed only between two of
            // them: "don't" is one word of 5, and "dogs'" gives "dogs". A run is dropped if it has
            // a digit ("R2D2"), has a character that is not prose, touches an entity
            // ("caf&eacute;"), or is a single character.
            while (p < e) {
                if (!isWordChar(text.at(p)) || !prose(p)) {
                    ++p;
                    continue;
                }
                qsizetype q = p;
                bool digit = false, allProse = true;
                while (q < e) {
                    const QChar c = text.at(q);
                    if (isWordChar(c)) {
                        digit = digit || c.isDigit();
                        allProse = allProse && prose(q);
                        ++q;
                    } else if (isApostrophe(c) && q + 1 < e && isWordChar(text.at(q + 1)) && prose(q + 1)) {
                        ++q;   // "don't"
                    } else {
                        break;
                    }
                }
                const bool joined = entity(p - 1) || entity(q);
                if (!digit && allProse && !joined && q - p > 1)
                    out.append({int(p), int(q - p)});
                p = q;
            }
        }
        i = e;
    }
    return out;
}

// ---- the checker -------------------------------------------------------------------

Checker &Checker::instance()
{
    // Lives with the application; its loading thread is waited for before it goes.
    static Checker *c = nullptr;
    // Created on the first call and parented to the application so it is destroyed with it. The
    // destroyed connection clears the static pointer, so a later call creates a fresh checker.
    if (!c) {
        c = new Checker;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            c->setParent(app);
            QObject::connect(c, &QObject::destroyed, [] { c = nullptr; });
        }
    }
    return *c;
}

// The personal list is read before any dictionary loads, so those words are accepted from the
// start.
Checker::Checker() { readPersonal(); }

// The loader thread writes into m_pending, and a QThread must not be deleted while it runs, so it
// is waited for first.
Checker::~Checker()
{
    if (m_loader) {
        m_loader->wait();
        delete m_loader;
    }
}

// Asking again for the same code while Ready or Loading does nothing. A Missing or different code
// clears the speller and the cache, so isCorrect accepts everything until loaded runs. changed is
// emitted here only when no dictionary is found; otherwise loaded emits it.
void Checker::setLanguage(const QString &code)
{
    if (code == m_language && (m_status == Status::Ready || m_status == Status::Loading))
        return;   // a missing one is looked for again
    waitUntilLoaded();   // a load still running is not thrown away under its thread
    m_language = code;
    m_speller.reset();
    m_known.clear();
    Dictionary dict;
    bool found = false;
    for (const Dictionary &d : installedDictionaries())
        if (d.code == code) {
            dict = d;
            found = true;
            break;
        }
    if (!found) {
        m_status = Status::Missing;
        emit changed();
        return;
    }
    m_status = Status::Loading;
    // The thread lambda holds its own reference to the slot and writes only into it; loaded moves
    // the speller out on the checker's thread.
    m_pending = std::make_shared<std::unique_ptr<Hunspell>>();
    auto pending = m_pending;
    // encodeName gives the 8-bit file names that Hunspell's char* constructor takes.
    const QByteArray aff = QFile::encodeName(dict.aff), dic = QFile::encodeName(dict.dic);
    m_loader = QThread::create([pending, aff, dic] { *pending = std::make_unique<Hunspell>(aff.constData(), dic.constData()); });
    // finished is emitted from the loader thread, so loaded runs queued on the checker's thread.
    connect(m_loader, &QThread::finished, this, &Checker::loaded);
    m_loader->start(QThread::LowPriority);
}

// Blocks until the thread ends, then runs loaded directly; the finished signal that arrives later
// finds m_loader null and does nothing.
void Checker::waitUntilLoaded()
{
    if (m_loader) {
        m_loader->wait();
        loaded();
    }
}

void Checker::loaded()
{
    if (!m_loader)
        return;   // handled already (waitUntilLoaded before the signal came)
    // deleteLater is used because loaded may be running from this thread's own finished signal.
    m_loader->deleteLater();
    m_loader = nullptr;
    m_speller = std::move(*m_pending);
    m_pending.reset();
    m_known.clear();
    if (m_speller) {
        // m_utf8 lets isCorrect pass the word's UTF-8 straight to Hunspell and skip building a
        // Recoder.
        const QString e = QString::fromStdString(m_speller->get_dict_encoding()).trimmed().toUpper();
        m_utf8 = e.isEmpty() || e == QLatin1String("UTF-8") || e == QLatin1String("UTF8");
    }
    m_status = m_speller ? Status::Ready : Status::Missing;
    emit changed();
}

// One word per line, trimmed, with blank lines skipped; a file that cannot be opened leaves the
// list empty.
void Checker::readPersonal()
{
    m_personal.clear();
    QFile f(personalListPath());
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (QString w : lines) {
            w = w.trimmed();
            if (!w.isEmpty())
                m_personal.insert(w);
        }
    }
}

// Ignored words are forgotten and the file is read again, so changes made to it outside take
// effect; the cache is cleared because its answers depended on both.
void Checker::resetSession()
{
    m_ignored.clear();
    m_known.clear();
    readPersonal();
    emit changed();
}

// Checks the cache first, then the personal and ignored words, then the dictionary. The cache is
// keyed by the word as given, before the apostrophe is replaced. With a non-UTF-8 dictionary, a
// word that cannot be encoded counts as correct. Past 200000 entries the whole cache is dropped
// rather than trimmed.
bool Checker::isCorrect(const QString &word)
{
    if (m_status != Status::Ready || !m_speller)
        return true;
    const auto it = m_known.constFind(word);
    if (it != m_known.constEnd())
        return it.value();
    bool ok = m_personal.contains(word) || m_ignored.contains(word);
    if (!ok) {
        // The typographic apostrophe as the dictionaries write it.
        QString w = word;
        w.replace(QChar(0x2019), QLatin1Char('\''));
        std::string s;
        if (m_utf8)
            ok = m_speller->spell(w.toStdString());
        else
            ok = !Recoder(m_speller->get_dict_encoding()).encode(w, &s) || m_speller->spell(s);
    }
    if (m_known.size() > 200000)
        m_known.clear();
    m_known.insert(word, ok);
    return ok;
}

// The word is encoded for the dictionary, and a word that cannot be encoded gets no suggestions.
// Suggestions that are duplicates or cannot be decoded are left out, and the list stops growing
// once it reaches max.
QStringList Checker::suggestions(const QString &word, int max)
{
    QStringList out;
    if (m_status != Status::Ready || !m_speller)
        return out;
    const Recoder rec(m_speller->get_dict_encoding());
    std::string s;
    if (!rec.encode(word, &s))
        return out;
    for (const std::string &x : m_speller->suggest(s)) {
        const QString q = rec.decode(x);
        if (!q.isEmpty() && !out.contains(q))
            out << q;
        if (out.size() >= max)
            break;
    }
    return out;
}

// A blank word succeeds without any change. The word is accepted for this session before the file
// is written, so it stays accepted even if the write fails; error then receives the file's
// message. QSaveFile replaces the file only on commit.
bool Checker::addToPersonal(const QString &word, QString *error)
{
    const QString w = word.trimmed();
    if (w.isEmpty())
        return true;
    m_personal.insert(w);
    m_known.insert(w, true);
    // The whole list written again, sorted, atomically.
    QStringList list(m_personal.cbegin(), m_personal.cend());
    list.sort(Qt::CaseInsensitive);
    const QString path = personalListPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok) {
        f.write(list.join(QLatin1Char('\n')).toUtf8() + '\n');
        ok = f.commit();
    }
    if (!ok && error)
        *error = f.errorString();
    emit changed();
    return ok;
}

// Only for this session: the word is not written anywhere, and resetSession forgets it.
void Checker::ignore(const QString &word)
{
    m_ignored.insert(word);
    m_known.insert(word, true);
    emit changed();
}

} // namespace Spell
