#include "filecommands.h"

#include "docwindow.h"
#include "registry.h"
#include "app/globals.h"
#include "app/mdimain.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <cfenv>
#include <cmath>

namespace {
Documents::FileDialogs g_dialogs;
QString g_lastSaveName;     // the save dialog proposes the last name used with it

QString runOpenDialog(const QString &filter, const QString &dir)
{
    if (g_dialogs.open)
        return g_dialogs.open(filter, dir);
    QFileDialog dlg(MainWindow(), QStringLiteral("Otevřít"), dir, filter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::ReadOnly, false);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);   // patterns without regard to case
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

QString runSaveDialog(const QString &filter, const QString &proposed)
{
    if (g_dialogs.save)
        return g_dialogs.save(filter, proposed);
    QFileDialog dlg(MainWindow(), QStringLiteral("Uložit jako"), QString(), filter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    if (!proposed.isEmpty()) {
        const QFileInfo fi(proposed);
        if (fi.isAbsolute())
            dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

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

// Status bar and tab after the document got its file.
void afterFileNamed(DocWindow *w, const QString &path)
{
    mdiMain *m = MainWindow();
    w->setCaption(path);
    w->fileNamed(path);
    const int ti = Documents::tabIndexOf(w);
    if (m && ti >= 0) {
        m->TabStrip1->setTabText(ti, QFileInfo(path).fileName());
        m->TabStrip1->setTabToolTip(ti, path);
    }
}

void refreshSizeStatus(const QString &path)
{
    mdiMain *m = MainWindow();
    if (!m)
        return;
    const qint64 len = QFileInfo(path).size();
    m->setModifiedIcon(false);
    m->lblFileSize->setText(Documents::fileSizeText(len));
    Documents::UpdateFileSizeStatus(len);
}

bool writeDocument(DocWindow *w, const QString &path)
{
    QString error, note;
    const int type = isRtfName(path) ? 0 : 1;
    if (!w->rtbText->SaveFile(path, type, &error, &note)) {
        MsgBox::info(MainWindow(),
                     QStringLiteral("Soubor se nepodařilo uložit:\n") + QDir::toNativeSeparators(path)
                         + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error)
                         + QStringLiteral("\n\nDokument zůstává neuložený."),
                     QMessageBox::Warning);
        return false;
    }
    Documents::SetModified(w, false);
    if (!note.isEmpty())
        if (mdiMain *m = MainWindow())
            m->showStatusNote(note);
    return true;
}

bool loadInto(DocWindow *w, const QString &path)
{
    QString error;
    if (!w->rtbText->LoadFile(path, &error)) {
        MsgBox::info(MainWindow(),
                     QStringLiteral("Soubor se nepodařilo otevřít:\n") + QDir::toNativeSeparators(path)
                         + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
                     QMessageBox::Warning);
        return false;
    }
    Documents::SetModified(w, false);
    afterFileNamed(w, path);
    refreshSizeStatus(path);
    QDir::setCurrent(QFileInfo(path).absolutePath());
    if (mdiMain *m = MainWindow())
        emit m->folderChanged(QFileInfo(path).absolutePath());
    return true;
}

DocWindow *emptyDocumentForOpen()
{
    DocWindow *w = Documents::ActiveForm();
    if (!w || w->rtbText->TextLen() > 0)
        w = Documents::NewDocument();
    return w;
}
} // namespace

namespace Documents {

void setFileDialogs(const FileDialogs &d) { g_dialogs = d; }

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

QString UpdateFileSizeStatus(qint64 length)
{
    if (mdiMain *m = MainWindow())
        m->lblInternet->setText(downloadEstimate(length, G.NetSpeed));
    return QString();
}

void OpenDocument()
{
    DocWindow *w = emptyDocumentForOpen();
    if (!w)
        return;
    const QString filter = toQtFilter(w->isWeb() ? webOpenFilter() : textFilter());
    const QString path = runOpenDialog(filter, QDir::currentPath());
    if (path.isEmpty())
        return;
    loadInto(w, path);
    w->rtbText->SetFocus();
}

DocWindow *OpenDocumentFile(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        MsgBox::info(MainWindow(), QStringLiteral("Soubor nebyl nalezen:\n") + QDir::toNativeSeparators(fi.absoluteFilePath()),
                     QMessageBox::Warning);
        return nullptr;
    }
    DocWindow *w = emptyDocumentForOpen();
    if (!w)
        return nullptr;
    if (!loadInto(w, fi.absoluteFilePath()))
        return w;
    w->rtbText->SetFocus();
    return w;
}

bool SaveDocumentOf(DocWindow *w)
{
    if (!w)
        return false;
    if (w->hasNoFile()) {
        mdiMain *m = MainWindow();
        if (m && w->subWindow())
            m->mdiArea->setActiveSubWindow(w->subWindow());
        return SaveDocumentAs();
    }
    const QString path = w->caption();
    if (!writeDocument(w, path))
        return false;
    if (ActiveForm() == w)
        refreshSizeStatus(path);
    w->rtbText->SetFocus();
    return true;
}

bool SaveDocument() { return SaveDocumentOf(ActiveForm()); }

bool SaveDocumentAs()
{
    DocWindow *w = ActiveForm();
    if (!w)
        return false;
    const QString filter = toQtFilter(w->isWeb() ? webSaveFilter() : textFilter());
    const QString path = runSaveDialog(filter, g_lastSaveName);
    if (path.isEmpty())
        return false;
    g_lastSaveName = path;
    if (!writeDocument(w, path))
        return false;
    afterFileNamed(w, path);
    refreshSizeStatus(path);
    QDir::setCurrent(QFileInfo(path).absolutePath());
    if (mdiMain *m = MainWindow())
        emit m->folderChanged(QFileInfo(path).absolutePath());
    w->rtbText->SetFocus();
    return true;
}

void SaveAllDocuments()
{
    mdiMain *m = MainWindow();
    for (DocWindow *w : OpenDocuments()) {
        if (m && w->subWindow())
            m->mdiArea->setActiveSubWindow(w->subWindow());
        g_lastSaveName = w->caption();
        SaveDocumentOf(w);
    }
}

} // namespace Documents
