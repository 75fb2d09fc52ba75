/*
 * Keeps a copy of a text as a gap buffer: the characters before m_gapStart and after m_gapEnd form
 * the text, and the cells between them are free. replace moves the gap to the edit, lets the
 * removed characters join it and writes the new ones at its start. mid, commonPrefix and
 * commonSuffix read across the gap by adding its width to any position at or after m_gapStart.
 */
#include "textshadow.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype kMinGap = 4096;
}

void TextShadow::reset(QStringView text)
{
    const qsizetype n = text.size();
    // The gap is a sixteenth of the text, at least kMinGap: a text of 160000 characters gets a gap
    // of 10000 placed after it.
    const qsizetype gap = std::max(kMinGap, n / 16);
    std::vector<char16_t> buf(size_t(n + gap));
    if (n > 0)
        std::memcpy(buf.data(), text.utf16(), size_t(n) * sizeof(char16_t));
    m_buf.swap(buf);
    m_gapStart = n;
    m_gapEnd = n + gap;
}

QString TextShadow::mid(qsizetype pos, qsizetype len) const
{
    const qsizetype n = size();
    pos = std::clamp<qsizetype>(pos, 0, n);
    len = std::clamp<qsizetype>(len, 0, n - pos);
    QString out(len, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const qsizetype end = pos + len;
    // Part before the gap, then the part after it.
    if (pos < m_gapStart) {
        const qsizetype e = std::min(end, m_gapStart);
        std::memcpy(o, m_buf.data() + pos, size_t(e - pos) * sizeof(char16_t));
        o += e - pos;
    }
    // A position at or past m_gapStart sits gap cells further on: with the gap at 5..10, mid(3, 4)
    // copies cells 3–4 and then cells 10–11.
    if (end > m_gapStart) {
        const qsizetype s = std::max(pos, m_gapStart);
        const qsizetype gap = m_gapEnd - m_gapStart;
        std::memcpy(o, m_buf.data() + s + gap, size_t(end - s) * sizeof(char16_t));
    }
    return out;
}

void TextShadow::moveGap(qsizetype pos)
{
    if (pos == m_gapStart)
        return;
    const qsizetype gap = m_gapEnd - m_gapStart;
    char16_t *b = m_buf.data();
    if (pos < m_gapStart) {
        const qsizetype n = m_gapStart - pos;
        // memmove, because source and target may overlap: the n characters just before the gap
        // slide to its end.
        std::memmove(b + m_gapEnd - n, b + pos, size_t(n) * sizeof(char16_t));
    } else {
        const qsizetype n = pos - m_gapStart;
        std::memmove(b + m_gapStart, b + m_gapEnd, size_t(n) * sizeof(char16_t));
    }
    m_gapStart = pos;
    m_gapEnd = pos + gap;
}

void TextShadow::ensureGap(qsizetype need)
{
    const qsizetype gap = m_gapEnd - m_gapStart;
    if (gap >= need)
        return;
    const qsizetype n = size();
    // Growing keeps the gap where it is and copies the front and the tail around a gap of need
    // plus an eighth of the text.
    const qsizetype newGap = need + std::max(kMinGap, n / 8);
    std::vector<char16_t> buf(size_t(n + newGap));
    std::memcpy(buf.data(), m_buf.data(), size_t(m_gapStart) * sizeof(char16_t));
    const qsizetype tail = qsizetype(m_buf.size()) - m_gapEnd;
    std::memcpy(buf.data() + m_gapStart + newGap, m_buf.data() + m_gapEnd, size_t(tail) * sizeof(char16_t));
    m_buf.swap(buf);
    m_gapEnd = m_gapStart + newGap;
}

void TextShadow::replace(qsizetype pos, qsizetype len, QStringView text)
{
    const qsizetype n = size();
    pos = std::clamp<qsizetype>(pos, 0, n);
    len = std::clamp<qsizetype>(len, 0, n - pos);
    moveGap(pos);
    m_gapEnd += len;                 // the removed characters join the gap
    // This runs after the removed characters have joined the gap, so a replacement no longer than
    // what it removes never reallocates.
    ensureGap(text.size());
    if (!text.isEmpty())
        std::memcpy(m_buf.data() + m_gapStart, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    // The gap now starts after the new text, so typing that continues here needs no move.
    m_gapStart += text.size();
}

qsizetype TextShadow::commonPrefix(QStringView other) const
{
    const qsizetype n = std::min(size(), other.size());
    const char16_t *o = other.utf16();
    qsizetype i = 0;
    const qsizetype first = std::min(n, m_gapStart);
    const char16_t *b = m_buf.data();
    while (i < first && b[i] == o[i])
        ++i;
    // A difference before the gap ends the scan; otherwise it goes on past the gap, offset by the
    // gap's width.
    if (i < first)
        return i;
    const qsizetype gap = m_gapEnd - m_gapStart;
    while (i < n && b[i + gap] == o[i])
        ++i;
    return i;
}

qsizetype TextShadow::commonSuffix(QStringView other, qsizetype limit) const
{
    const qsizetype n = std::min({size(), other.size(), limit});
    const qsizetype sz = size(), on = other.size();
    const char16_t *o = other.utf16();
    qsizetype k = 0;
    while (k < n && at(sz - 1 - k) == o[on - 1 - k])
        ++k;
    return k;
}
