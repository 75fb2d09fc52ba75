// The message a later start hands to the running program: a damaged one is
// refused without trusting its counts (a count of billions once made the running
// program reserve room for them and end).
#include "testregistry.h"

#include "app/singleinstance.h"

#include <QDataStream>
#include <QTest>

class TestInstanceMessage : public QObject
{
    Q_OBJECT
private slots:
    void readMessage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("files");
        QByteArray good;
        {
            QDataStream out(&good, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            out << QByteArray("varnel-open-1") << QStringList{QStringLiteral("/home/jana/dopis.txt"), QStringLiteral("/tmp/ř.htm")};
        }
        QTest::newRow("two names") << good << true << QStringList{QStringLiteral("/home/jana/dopis.txt"), QStringLiteral("/tmp/ř.htm")};
        // The fuzzer's find: greeting, then a count of 0xE1E1E1E1 and nothing more.
        QTest::newRow("damaged count") << QByteArray("\0\0\0\x0dvarnel-open-1\xE1\xE1\xE1\xE1", 21) << false << QStringList();
        QTest::newRow("count beyond the bytes") << QByteArray("\0\0\0\x0dvarnel-open-1\0\0\0\x09\0\0\0\0", 25) << false << QStringList();
        QTest::newRow("other greeting") << QByteArray("\0\0\0\x0dvarnel-open-2\0\0\0\0", 21) << false << QStringList();
        QTest::newRow("odd name length") << QByteArray("\0\0\0\x0dvarnel-open-1\0\0\0\x01\0\0\0\x03" "abc", 28) << false << QStringList();
        QTest::newRow("empty") << QByteArray() << false << QStringList();
    }
    void readMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, taken);
        QFETCH(QStringList, files);
        QStringList got;
        QCOMPARE(SingleInstance::readMessage(body, &got), taken);
        if (taken)
            QCOMPARE(got, files);
    }
};

VARNEL_TEST(TestInstanceMessage)
#include "tst_instancemessage.moc"
