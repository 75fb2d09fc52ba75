#include "filecommands.h"

#include "docwindow.h"
#include "registry.h"
#include "platform/dialogs.h"
#include "platform/filekind.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "platform/settings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTabBar>
#include <cfenv>
#include <unistd.h>
#include <cmath>

namespace {
bool isRtfName(const QString &path) { return path.right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0; }

double roundHalfEven(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // Round the scaled value first to a few more digits so that 2.425 stored as
    // 2.42499999 is treated as the half it was meant to be.
    const double scaled = std::round(v * f * 1e6) / 1e6;
    const double r = std::nearbyint(scaled) / f;
    std::fesetround(old);
    return r;
}

QString localeNumber(double v)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = loc.toString(v, 'f', 2);
    const QString dp = loc.decimalPoint();
    if (s.contains(dp)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(dp))
            s.chop(dp.size());
    }
    return s;
}

QWidget *parentOf(DocWindow *w) { return w->host() ? w->host()->dialogParent() : w; }

// The document got its file: its caption, then the host's tab, status bar and folder.
void afterFileNamed(DocWindow *w, const QString &path)
{
    w->setFilePath(path);
    if (w->host())
        w->host()->documentFileChanged(w, path, true);
}

bool writeDocument(DocWindow *w, const QString &path)
{
    QString error, note;
    const int type = isRtfName(path) ? 0 : 1;
    RichTextBox::SaveOptions options;
    // A document without a file of its own is written in the encoding the options
    // give new files; a file that was opened or saved keeps its encoding.
    if (type == 1 && !w->rtbText->hasFileEncoding() && w->host())
        options.encoding = w->host()->settings().NewFilesUtf8 ? TextFile::Encoding::Utf8 : TextFile::Encoding::Cp1250;
    // A Windows-1250 file becomes UTF-8 only when the user agrees; otherwise
    // nothing is written and the document stays modified.
    if (type == 1 && w->rtbText->outgrowsFileEncoding()) {
        const int answer = MsgBox::yesNo(parentOf(w),
                                         QStringLiteral("Dokument obsahuje znaky, které kódování Windows-1250 neumí uložit.\r\n"
                                                        "Uložit soubor v kódování UTF-8?"),
                                         QMessageBox::Question);
        if (answer != QMessageBox::Yes)
            return false;
        options.encoding = TextFile::Encoding::Utf8;
    }
    if (!w->rtbText->SaveFile(path, type, &error, &note, options)) {
        MsgBox::info(parentOf(w),
                     QStringLiteral("Soubor se nepodařilo uložit:\n") + QDir::toNativeSeparators(path)
                         + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error)
                         + QStringLiteral("\n\nDokument zůstává neuložený."),
                     QMessageBox::Warning);
        return false;
    }
    w->setModified(false);
    if (!note.isEmpty() && w->host())
        w->host()->showStatusNote(note);
    return true;
}

// Lines longer than this cannot be laid out at once without the window stopping
// for seconds or running out of memory (bench_longlines): such files open
// read-only, their long lines shown in pieces of PieceLength characters.
constexpr qint64 HugeLine = 4000000;
constexpr int PieceLength = 10000;
// The editor needs about ten times a file's size in memory (text, layout, undo
// copy); a file that would take more than half the machine's memory is refused.
constexpr qint64 BytesOfMemoryPerByte = 10;

qint64 physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

QString megabytes(qint64 bytes) { return QLocale().toString(double(bytes) / (1024 * 1024), 'f', 0); }

// The question before a file too big for the editor is read: false when it is
// not to be opened (the user was told why or said no).  Long lines set the
// document to show them in pieces.
bool checkSize(DocWindow *w, const QString &path, qint64 size)
{
    const qint64 memory = physicalMemory();
    const QString name = QDir::toNativeSeparators(path);
    if (memory > 0 && size > memory / 2 / BytesOfMemoryPerByte) {
        MsgBox::info(parentOf(w),
                     QStringLiteral("Soubor %1 (%2 MB) je pro tento počítač příliš velký: k otevření by potřeboval "
                                    "asi %3 MB paměti a počítač jich má %4 MB.\n\nSoubor nebyl otevřen.")
                         .arg(name, megabytes(size), megabytes(size * BytesOfMemoryPerByte), megabytes(memory)),
                     QMessageBox::Warning);
        return false;
    }
    if (size <= HugeLine)
        return true;
    const qint64 longest = TextFile::longestLine(path);
    if (longest <= HugeLine)
        return true;
    const int answer = MsgBox::yesNo(
        parentOf(w),
        QStringLiteral("Soubor %1 má řádek dlouhý %2 znaků, příliš dlouhý na zobrazení v celku.\r\n"
                       "Otevřít jej jen pro čtení, s dlouhými řádky zobrazenými po částech (%3 znaků)? "
                       "Uložení soubor nezmění.")
            .arg(name, QLocale().toString(longest), QLocale().toString(PieceLength)),
        QMessageBox::Question);
    if (answer != QMessageBox::Yes)
        return false;
    w->rtbText->setPieceLength(PieceLength);
    return true;
}

bool loadInto(DocWindow *w, const QString &path)
{
    QString error;
    // A big file takes a while: the status bar says so and the cursor waits,
    // shown before the window is busy.
    const qint64 size = QFileInfo(path).size();
    if (!checkSize(w, path, size))
        return false;
    // The window names the file at once, before it is busy reading it.
    w->setCaption(path);
    const bool big = size > 2 * 1024 * 1024;
    if (big) {
        if (w->host())
            w->host()->showProgress(QStringLiteral("Otevírá se soubor %1 (%2 MB)...")
                                          .arg(QFileInfo(path).fileName())
                                          .arg(QLocale().toString(double(size) / (1024 * 1024), 'f', 1)));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const bool loaded = w->rtbText->LoadFile(path, &error);
    w->rtbText->setPieceLength(0);
    // Pieces of long lines are no text to undo: the history starts at the file.
    if (loaded && w->rtbText->showsPieces()) {
        w->history()->reset();
        w->UpdateUndoRedoState();
    }
    if (big) {
        QApplication::restoreOverrideCursor();
        if (w->host())
            w->host()->showProgress(QString());
    }
    if (!loaded) {
        w->setCaption(w->hasNoFile() ? w->defaultCaption() : w->filePath());
        MsgBox::info(parentOf(w),
                     QStringLiteral("Soubor se nepodařilo otevřít:\n") + QDir::toNativeSeparators(path)
                         + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
                     QMessageBox::Warning);
        return false;
    }
    w->setModified(false);
    afterFileNamed(w, path);
    if (!w->rtbText->loadNote().isEmpty() && w->host())
        w->host()->showStatusNote(w->rtbText->loadNote());
    return true;
}

// The extension a save filter in Qt's form stands for ("RichTextFormat (.rtf)
// (*.rtf)" -> "rtf"); empty for "*" or a filter of several patterns.
QString filterExtension(const QString &filter)
{
    static const QRegularExpression one(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)$"));
    const QRegularExpressionMatch m = one.match(filter.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

// *created tells whether the document was made just now (and may go again when
// its file cannot be read).
DocWindow *emptyDocumentForOpen(DocumentHost &h, bool *created)
{
    DocWindow *w = h.activeDocument();
    *created = !w || w->rtbText->TextLen() > 0;
    if (*created)
        w = h.newDocument();
    return w;
}

// The file could not be read: a document made for it closes again, an empty one
// that was already there stays as it was.
void dropDocumentMadeFor(DocWindow *w, bool created)
{
    if (!created)
        return;
    w->setModified(false);
    if (QMdiSubWindow *sw = w->subWindow())
        sw->close();
    else
        w->close();
}
} // namespace

namespace Documents {


QString toQtFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        out << parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString textFilter()
{
    return QStringLiteral("RichTextFormat (.rtf)|*.rtf|Text (.txt)|*.txt|Všechny soubory (*.*)|*.*");
}

QString webOpenFilter()
{
    return QStringLiteral("Všechny soubory (*.*)|*.*|ASP (.asa, .asp)|*.asa;*.asp|CGI+Perl (.cgi,.pl)|*.cgi;*.pl|"
                          "DHTML (.dhtml,.shtml,.xhtml)|*.dhtml;*.shtml;*.xhtml|HTML (.css,.htm,.html)|*.css;*.htm;*.html|"
                          "PHP (.php,.php3,.phtml,.inc)|*.php;*.php3;*.phtml;*.inc|Script (.js,.vb,.vbs)|*.js;*.vb;*.vbs|"
                          "SQL (.sql)|*.sql|VRML (.wrl)|*.wrl|XML (.dtd,.xml,.xsl)|*.dtd;*.xml;*.xsl");
}

QString webSaveFilter()
{
    return QStringLiteral("Všechny soubory (*.*)|*.*|ASA (.asa)|*.asa|ASP (.asp)|*.asp|CGI (.cgi)|*.cgi|CSS (.css)|*.css|"
                          "DHTML (.dhtml)|*.dhtml|DTD XML (.dtd)|*.dtd|HTML (.htm)|*.htm|HTML 2 (.html)|*.html|"
                          "INC PHP (.inc)|*.inc|JavaScript (.js)|*.js|Perl (.pl)|*.pl|PHP (.php)|*.php|"
                          "PHP3 (.php3)|*.php3|PHP (.phtml)|*.phtml|SHTML (.shtml)|*.shtml|SQL (.sql)|*.sql|"
                          "VRML (.wrl)|*.wrl|VBScript (.vb)|*.vb|XHTML (.xhtml)|*.xhtml|XML (.xml)|*.xml|XSL (.xsl)|*.xsl");
}

QString fileSizeText(qint64 length)
{
    return localeNumber(roundHalfEven(double(length) / 1024.0, 2)) + QStringLiteral(" kB ");
}

QString downloadEstimate(qint64 length, int netSpeed)
{
    const int bps = int(std::lround(double(netSpeed) * 1024.0 / 8.0));
    const double seconds = bps != 0 ? double(length) / bps : 0.0;
    return localeNumber(roundHalfEven(seconds, 2)) + QStringLiteral("s @ ") + QString::number(netSpeed) + QStringLiteral(" Kbps");
}

void OpenDocument(DocumentHost &h)
{
    bool created = false;
    DocWindow *w = emptyDocumentForOpen(h, &created);
    if (!w)
        return;
    const QString filter = toQtFilter(w->isWeb() ? webOpenFilter() : textFilter());
    const QString path = Dialogs::openFile(h.dialogParent(), QStringLiteral("Otevřít"), filter, QDir::currentPath());
    if (path.isEmpty()) {   // cancelled: a document made for the file goes again
        dropDocumentMadeFor(w, created);
        return;
    }
    const QString problem = FileKind::problem(path);
    if (!problem.isEmpty()) {
        MsgBox::info(h.dialogParent(), problem, QMessageBox::Warning);
        dropDocumentMadeFor(w, created);
        return;
    }
    if (!loadInto(w, path)) {
        dropDocumentMadeFor(w, created);
        return;
    }
    w->rtbText->SetFocus();
}

DocWindow *OpenDocumentFile(DocumentHost &h, const QString &path)
{
    const QFileInfo fi(path);
    // A folder, a named pipe, a device or a loop of links is said as such, and
    // never read (a pipe would make the program wait).
    const QString problem = FileKind::problem(path);
    if (!problem.isEmpty()) {
        MsgBox::info(h.dialogParent(), problem, QMessageBox::Warning);
        return nullptr;
    }
    bool created = false;
    DocWindow *w = emptyDocumentForOpen(h, &created);
    if (!w)
        return nullptr;
    if (!loadInto(w, fi.absoluteFilePath())) {
        dropDocumentMadeFor(w, created);
        return nullptr;
    }
    w->rtbText->SetFocus();
    return w;
}

bool SaveDocumentOf(DocWindow *w)
{
    if (!w)
        return false;
    if (w->hasNoFile())
        return SaveDocumentAs(w);
    const QString path = w->filePath();
    if (!writeDocument(w, path))
        return false;
    if (w->host())
        w->host()->documentFileChanged(w, path, false);
    w->rtbText->SetFocus();
    return true;
}

bool SaveDocumentAs(DocWindow *w)
{
    if (!w)
        return false;
    DocumentHost *h = w->host();
    if (h)
        h->activateDocument(w);
    const QString filter = toQtFilter(w->isWeb() ? webSaveFilter() : textFilter());
    QString chosenFilter;
    QString path = Dialogs::saveFile(parentOf(w), QStringLiteral("Uložit jako"), filter,
                                     h ? h->lastSaveName : QString(), &chosenFilter);
    if (path.isEmpty())
        return false;
    // A name without an extension gets the one of the chosen filter (and with
    // it the filter's format); an extension the user typed decides itself.
    const QString ext = filterExtension(chosenFilter);
    if (!ext.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + ext;
        if (QFileInfo::exists(path)
            && MsgBox::yesNo(parentOf(w),
                             QStringLiteral("Soubor %1 již existuje.\r\nChcete jej nahradit?").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Question)
                   != QMessageBox::Yes)
            return false;
    }
    if (h)
        h->lastSaveName = path;
    if (!writeDocument(w, path))
        return false;
    afterFileNamed(w, path);
    w->rtbText->SetFocus();
    return true;
}

void SaveAllDocuments(DocumentHost &h)
{
    for (DocWindow *w : h.documents()) {
        h.activateDocument(w);
        h.lastSaveName = w->caption();
        SaveDocumentOf(w);
    }
}

} // namespace Documents
