#pragma once
// Turning a downloaded RSS or Atom feed into the lines of a news file.
//
// The feed is not read with an XML parser: the news files and their readers rely on
// the exact results of this line scanner.  Normalisation puts every tag that
// directly follows another tag on a line of its own; the parser then recognises
// elements by substring and takes a field's value as its line with the known tags
// removed.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Feed {

// The text of a downloaded feed, decoded by its own declaration: a byte-order
// mark, else the encoding of the XML declaration, else the charset of the HTTP
// Content-Type (contentType), else UTF-8 when the bytes are valid UTF-8, else
// Windows-1250.
QString decode(const QByteArray &bytes, const QString &contentType = QString());

// Normalised text of a feed (decoded as above): line ends and tabs removed, runs
// of spaces reduced, "> <" joined, "><" split onto two lines with CR LF, double
// quotes turned into apostrophes.
QString normalize(const QByteArray &bytes, const QString &contentType = QString());

struct Item {
    QString title, link, description, date, author, source, category;
};
struct Channel {
    QString title, link, description, pubDate, managingEditor, webMaster, language, lastBuildDate;
};

enum class ParseStatus {
    Ok,
    NotAFeed,        // no channel, feed, item or entry element anywhere
    StrayItemField,  // a field addressed an item that was never opened
};

struct ParseResult {
    ParseStatus status = ParseStatus::Ok;
    int errorLine = 0;              // 1-based line of the normalised text for StrayItemField
    Channel channel;
    QList<Item> items;
    bool ok() const { return status == ParseStatus::Ok; }
};

// Parses normalised text (lines separated by CR LF, LF or CR; empty lines skipped).
ParseResult parse(const QString &normalized);

// The record lines of a news file: one item line per item ("1", seven fields, an
// empty ninth field), then the channel line ("0"), without line ends.
QStringList newsLines(const ParseResult &r);

// A description as HTML: one written as escaped HTML ("&lt;p&gt;...", also a
// CDATA section, which normalisation escapes) is unescaped once; anything else
// stays as it is.
QString descriptionHtml(const QString &field);
// The text of a description for a list: tags left out, entities resolved,
// white space reduced.
QString descriptionText(const QString &field);

// Repairs text of a feed in UTF-8 that was read as Windows-1250 (news files of
// earlier versions): text whose Windows-1250 bytes are valid UTF-8 is read again
// as UTF-8; text mixed with other characters gets the Czech letters and quotation
// marks back (ordered replacements).  Anything else, correctly decoded text above
// all, stays as it is.  Applied by the readers of news files to titles,
// descriptions and authors.
QString RepairFeedText(const QString &text);

} // namespace Feed
