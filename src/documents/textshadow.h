#pragma once
// A copy of an editor's raw text kept as a gap buffer, so that the text a change
// removed can still be read after the editor reported the change.  Edits near
// the previous edit cost O(length of the edit); moving the gap costs the
// distance moved, never the whole text.
#include <QString>
#include <QStringView>
#include <vector>

class TextShadow
{
public:
    qsizetype size() const { return qsizetype(m_buf.size()) - (m_gapEnd - m_gapStart); }
    void reset(QStringView text);
    QString mid(qsizetype pos, qsizetype len) const;
    QString toString() const { return mid(0, size()); }
    // Replaces len characters at pos with text.
    void replace(qsizetype pos, qsizetype len, QStringView text);
    // Length of the common start of this text and other.
    qsizetype commonPrefix(QStringView other) const;
    // Length of the common end, at most limit characters.
    qsizetype commonSuffix(QStringView other, qsizetype limit) const;
    // Memory held (for the benchmark's figures), in characters.
    qsizetype capacity() const { return qsizetype(m_buf.size()); }

private:
    char16_t at(qsizetype pos) const { return pos < m_gapStart ? m_buf[size_t(pos)] : m_buf[size_t(pos + (m_gapEnd - m_gapStart))]; }
    void moveGap(qsizetype pos);
    void ensureGap(qsizetype need);

    std::vector<char16_t> m_buf;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
};
