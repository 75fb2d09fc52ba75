#include "ftp/ftpsession.h"

#include <QThread>

class FtpWorker : public QObject
{
    Q_OBJECT
};

FtpSession::FtpSession(QObject *parent) : QObject(parent) {}
FtpSession::~FtpSession() = default;
void FtpSession::SetModeActive() { m_mode = Mode::Active; }
void FtpSession::SetModePassive() { m_mode = Mode::Passive; }
void FtpSession::SetTransferBinary() { m_type = TransferType::Binary; }
void FtpSession::SetTransferASCII() { m_type = TransferType::Ascii; }
bool FtpSession::refuse(const QString &error) { m_lastError = error; return false; }
bool FtpSession::OpenConnection(const QString &, const QString &, const QString &) { return refuse(QStringLiteral("Zatím neumím.")); }
void FtpSession::CloseConnection() {}
bool FtpSession::SetFTPDirectory(const QString &) { return refuse(QString()); }
bool FtpSession::GetDirectoryListing() { return refuse(QString()); }
bool FtpSession::FTPUploadFile(const QString &, const QString &) { return refuse(QString()); }
bool FtpSession::FTPDownloadFile(const QString &, const QString &) { return refuse(QString()); }
bool FtpSession::RenameFTPFile(const QString &, const QString &) { return refuse(QString()); }
bool FtpSession::DeleteFTPFile(const QString &) { return refuse(QString()); }
bool FtpSession::CreateFTPDirectory(const QString &) { return refuse(QString()); }
bool FtpSession::RemoveFTPDirectory(const QString &) { return refuse(QString()); }
void FtpSession::cancel() {}
bool FtpSession::waitForFinished(int) { return true; }
bool FtpSession::isSafeRemoteName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n'))
           && !name.contains(QChar(0));
}

#include "ftpsession.moc"
