// Listing parser on real server replies: Unix (vsftpd, ProFTPD, pyftpdlib style),
// DOS (IIS) and MLSD, dates it cannot read, lines that hold no entry.
#include "ftp/ftplist.h"
#include "testregistry.h"

#include <QTest>

Q_DECLARE_METATYPE(FtpEntry)

namespace {
// Builds the entry a parser is expected to return for a plain file or a directory. A directory
// gets size 0 whatever size is passed, and Normal is the opposite of Directory. Any name starting
// with a dot is Hidden, so entry(".htaccess", 15, t) has Hidden true.
FtpEntry entry(const QString &name, qint64 size, const QDateTime &when, bool dir = false)
{
    FtpEntry e;
    e.Filename = name;
    e.FileSize = dir ? 0 : size;
    e.LastWriteTime = when;
    e.Directory = dir;
    e.Normal = !dir;
    e.Hidden = name.startsWith(QLatin1Char('.'));
    return e;
}
// Builds a local-time QDateTime with seconds at zero. Hour and minute default to midnight, so
// dt(2019, 3, 1) is 2019-03-01 00:00.
QDateTime dt(int y, int mo, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }
} // namespace

class TestFtpList : public QObject
{
    Q_OBJECT
private slots:
    // Each row feeds one listing line to parseListLine. For rows whose ok column is false, the
    // test returns before the name, size, dir and date columns are fetched, so those values are
    // never checked.
    void listLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("dir");
        QTest::addColumn<QDateTime>("when");
        // A default QDateTime is invalid. Rows that expect it check that a line with an unreadable
        // date still gives an entry, with LastWriteTime left invalid.
        const QDateTime none;
        // today is 2026-12-13 for the year-less dates
        QTest::newRow("vsftpd file") << "-rw-r--r--    1 1000     1000         4096 Dec 13 16:18 index.html" << true
                                     << "index.html" << qint64(4096) << false << dt(2026, 12, 13, 16, 18);
        // Dec 20 falls after the reference day of 2026-12-13, so the year-less date is placed in
        // the year before, 2025.
        QTest::newRow("last year") << "-rw-r--r--   1 ftp ftp  12 Dec 20 09:05 old.txt" << true << "old.txt"
                                   << qint64(12) << false << dt(2025, 12, 20, 9, 5);
        // The line says 4096, but a directory is expected with size 0.
        QTest::newRow("with year") << "drwxr-xr-x   2 user group 4096 Mar  1  2019 images" << true << "images"
                                   << qint64(0) << true << dt(2019, 3, 1);
        // The line has only one owner column and the size must still be found. 5368709120 is
        // beyond 32 bits, which is why the column is qint64.
        QTest::newRow("no group") << "-rw-------   1 user      5368709120 Jan  2  2024 big.iso" << true
                                  << "big.iso" << qint64(5368709120LL) << false << dt(2024, 1, 2);
        // Runs of spaces inside the name are kept exactly as sent, so the name is everything after
        // the time field.
        QTest::newRow("spaces in name") << "-rw-r--r--   1 root root 3 Dec 13 16:20 a  b c.txt" << true
                                        << "a  b c.txt" << qint64(3) << false << dt(2026, 12, 13, 16, 20);
        // The " -> public_html" part is dropped from the name. The link is neither a directory nor
        // sized as its target: 11 is the link's own size.
        QTest::newRow("symlink") << "lrwxrwxrwx   1 root root 11 Jun  5  2023 www -> public_html" << true << "www"
                                 << qint64(11) << false << dt(2023, 6, 5);
        // A trailing '+' after the mode letters does not stop the parse. Feb 29 is valid in the
        // leap year 2024.
        QTest::newRow("acl mark") << "-rw-r--r--+  1 a b 7 Feb 29  2024 leap.txt" << true << "leap.txt" << qint64(7)
                                  << false << dt(2024, 2, 29);
        // A month name it cannot read costs only the date; the entry itself is kept.
        QTest::newRow("unreadable month") << "-rw-r--r--   1 a b 7 Dez 13 16:18 de.txt" << true << "de.txt"
                                          << qint64(7) << false << none;
        // Feb 31 cannot form a QDate, so the date is invalid while the entry survives.
        QTest::newRow("impossible day") << "-rw-r--r--   1 a b 7 Feb 31  2024 x.txt" << true << "x.txt" << qint64(7)
                                        << false << none;
        // The name is reported exactly as listed, backslashes and dots included.
        QTest::newRow("backslashes") << "-rw-r--r--   1 a b 1 Dec 13 16:18 ..\\..\\evil.txt" << true
                                     << "..\\..\\evil.txt" << qint64(1) << false << dt(2026, 12, 13, 16, 18);
        // The two-digit year 26 becomes 2026 and 04:18PM becomes 16:18.
        QTest::newRow("iis file") << "12-13-26  04:18PM                 1234 report.pdf" << true << "report.pdf"
                                  << qint64(1234) << false << dt(2026, 12, 13, 16, 18);
        // 99 becomes 1999 and 12:01AM becomes 00:01. <DIR> stands in the size column and gives a
        // directory of size 0.
        QTest::newRow("iis dir") << "01-05-99  12:01AM       <DIR>          Old Stuff" << true << "Old Stuff"
                                 << qint64(0) << true << dt(1999, 1, 5, 0, 1);
        // A four-digit year and a 24-hour time with no AM/PM suffix are read as well.
        QTest::newRow("iis 4-digit year") << "03-04-2025  11:30       17 a.txt" << true << "a.txt" << qint64(17) << false
                                          << dt(2025, 3, 4, 11, 30);
        // Month 13 and day 45 give no date, but the name and size are still taken.
        QTest::newRow("dos bad date") << "13-45-25  11:30AM       17 b.txt" << true << "b.txt" << qint64(17) << false
                                      << none;
        // Summary lines, the "." and ".." entries and server reply text all make parseListLine
        // return false.
        QTest::newRow("total") << "total 48" << false << "" << qint64(0) << false << none;
        QTest::newRow("dot") << "drwxr-xr-x   2 a b 4096 Dec 13 16:18 ." << false << "" << qint64(0) << true << none;
        QTest::newRow("dotdot") << "drwxr-xr-x   2 a b 4096 Dec 13 16:18 .." << false << "" << qint64(0) << true << none;
        QTest::newRow("garbage") << "550 No files found" << false << "" << qint64(0) << false << none;
    }
    void listLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        FtpEntry e;
        // The third argument is the "today" that year-less Unix dates are judged against.
        QCOMPARE(FtpList::parseListLine(line, &e, QDate(2026, 12, 13)), ok);
        if (!ok)
            return;
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(bool, dir);
        QFETCH(QDateTime, when);
        QCOMPARE(e.Filename, name);
        QCOMPARE(e.FileSize, size);
        QCOMPARE(e.Directory, dir);
        // Normal must be exactly the opposite of Directory, so the symlink row counts as Normal.
        QCOMPARE(e.Normal, !dir);
        QCOMPARE(e.LastWriteTime, when);
    }

    // A whole reply, as pyftpdlib and vsftpd send it, in order; flags derived.
    void wholeList()
    {
        // Lines end in CR LF except the last, which ends in a bare LF. One name is valid UTF-8 and
        // the last holds a byte that is not.
        const QByteArray reply = "total 12\r\n"
                                 "drwxr-xr-x   2 owner    group        4096 Dec 10 08:00 css\r\n"
                                 "-r--r--r--   1 owner    group          15 Dec 13 16:18 .htaccess\r\n"
                                 "-rw-r--r--   1 owner    group          99 Dec 13 16:18 \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd.txt\r\n"
                                 "-rw-r--r--   1 owner    group          98 Dec 13 16:18 latin\xe9.txt\n";
        const QList<FtpEntry> list = FtpList::parseList(reply, QDate(2026, 12, 13));
        // The "total" line gives no entry, which leaves the four listed names.
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(0).Filename, QStringLiteral("css"));
        QVERIFY(list.at(0).Directory && !list.at(0).Normal);
        QCOMPARE(list.at(1).Filename, QStringLiteral(".htaccess"));
        // r--r--r-- has no write bit and gives ReadOnly. Permissions holds the nine letters after
        // the type character.
        QVERIFY(list.at(1).Hidden && list.at(1).ReadOnly);
        QCOMPARE(list.at(1).Permissions, QStringLiteral("r--r--r--"));
        QCOMPARE(list.at(2).Filename, QStringLiteral("žluťoučký.txt"));
        QVERIFY(!list.at(2).ReadOnly && !list.at(2).Hidden);
        // The name's bytes are not valid UTF-8, so they are read as Latin-1.
        QCOMPARE(list.at(3).Filename, QStringLiteral("latiné.txt"));   // not UTF-8: Latin-1
    }

    void mlsd()
    {
        // The cdir and pdir lines and the line without facts give no entry, leaving three. Fact
        // order differs between lines and must not matter.
        const QByteArray reply =
            "type=cdir;perm=elcmp;modify=20261213161800; .\r\n"
            "type=pdir;perm=elcmp;modify=20261213161800; ..\r\n"
            "type=dir;perm=elcmp;modify=20261201120000;unix.mode=0755; sub dir\r\n"
            "modify=20261213162036;perm=radfwMT;size=6;type=file;unique=fe00ga76218; a.txt\r\n"
            "type=file;size=5368709120;modify=bad;perm=r; big.iso\r\n"
            "no facts here\r\n";
        const QList<FtpEntry> list = FtpList::parseMlsd(reply);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).Filename, QStringLiteral("sub dir"));
        QVERIFY(list.at(0).Directory);
        // unix.mode=0755 is shown as the letters rwxr-xr-x.
        QCOMPARE(list.at(0).Permissions, QStringLiteral("rwxr-xr-x"));
        QCOMPARE(list.at(1).Filename, QStringLiteral("a.txt"));
        QCOMPARE(list.at(1).FileSize, qint64(6));
        // MLSD times are compared in UTC: modify=20261213162036 must equal 2026-12-13 16:20:36
        // UTC.
        QCOMPARE(list.at(1).LastWriteTime.toUTC(), QDateTime(QDate(2026, 12, 13), QTime(16, 20, 36), Qt::UTC));
        // perm=radfwMT does not make the entry ReadOnly, while perm=r alone does (checked below).
        QVERIFY(!list.at(1).ReadOnly);
        QCOMPARE(list.at(2).FileSize, qint64(5368709120LL));
        // modify=bad leaves the date invalid but keeps the entry with its 64-bit size.
        QVERIFY(!list.at(2).LastWriteTime.isValid());
        QVERIFY(list.at(2).ReadOnly);
    }
};

VARNEL_TEST(TestFtpList)
#include "tst_ftplist.moc"
