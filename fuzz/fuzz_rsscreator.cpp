// libFuzzer target: the RSS creator's working files "\rss\rc_category.txt" and
// "\rss\rc_item.txt" as the creator reads them back (Windows-1250 lines, empty
// lines left out), and the source it makes of them.  The input up to its first
// NUL byte is the category file, the rest the item file; the first lines of the
// item file also fill the channel's fields.  Checks: the collected texts stand
// in the source as they are; with no collected texts the source is well-formed
// XML whatever the fields hold (element text and attribute values escaped); the
// source encodes in its declared encoding; the XML check never fails without a
// reason.
#include "rss/frmrsscreator.h"
#include "platform/textfile.h"
#include "fuzzcommon.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

namespace {
// As the creator fills its boxes from the files.
QString box(const QString &path, const QByteArray &bytes)
{
    fuzzWriteFile(path, bytes);
    QString text;
    for (const QString &l : TextFile::readLines(path))
        if (!l.isEmpty())
            text += l + QLatin1Char('\n');
    return text;
}

void checkWellFormed(const QString &xml)
{
    QString error;
    qint64 line = 0, column = 0;
    fuzzCheck(RssCreator::checkXml(xml, &error, &line, &column) || (!error.isEmpty() && line > 0));
    fuzzCheck(RssCreator::checkXml(xml));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\0');
    static const QString categoryPath = fuzzTempPath("rsscreator", "rc_category.txt");
    static const QString itemPath = fuzzTempPath("rsscreator", "rc_item.txt");
    const QString categories = box(categoryPath, cut < 0 ? QByteArray() : bytes.left(cut));
    const QString items = box(itemPath, cut < 0 ? bytes : bytes.mid(cut + 1));

    RssCreator::Channel c;
    const QStringList lines = items.split(QLatin1Char('\n'));
    c.title = lines.value(0);
    c.description = lines.value(1);
    c.ttl = lines.value(2);
    c.imageUrl = lines.value(3);
    c.hours[2] = lines.value(4);
    c.days[1] = lines.value(5);
    const QString bare = RssCreator::source(c, QStringLiteral("1.0.0"));
    checkWellFormed(bare);
    QByteArray out;
    QString error;
    fuzzCheck(RssCreator::encode(bare, RssCreator::declaredEncoding(bare), &out, &error));
    fuzzCheck(RssCreator::declaredEncoding(bare) == c.encoding);

    for (const QString &l : lines) {
        checkWellFormed(QStringLiteral("<a>") + RssCreator::escapeText(l) + QStringLiteral("</a>"));
        checkWellFormed(QStringLiteral("<a b=\"") + RssCreator::escapeAttribute(l) + QStringLiteral("\"/>"));
    }

    c.categories = categories;
    c.items = items;
    const QString full = RssCreator::source(c, QStringLiteral("1.0.0"));
    fuzzCheck(full.contains(TextFile::toCrLf(items)));
    if (!categories.isEmpty())
        fuzzCheck(full.contains(TextFile::toCrLf(categories)));
    qint64 line = 0, column = 0;
    error.clear();
    if (!RssCreator::checkXml(full, &error, &line, &column))
        fuzzCheck(!error.isEmpty());
    return 0;
}
