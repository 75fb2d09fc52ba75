#pragma once
// An editor made of a string, for the insertion logic without a window.
// Text is written with its selection in brackets, "x[abc]y", or its caret as "|".
#include "web/tagcatalogue.h"

class StringEditor : public Tags::TagEditor
{
public:
    QString text;
    int start = 0;
    int length = 0;
    int focusCalls = 0;

    explicit StringEditor(const QString &marked = QString())
    {
        text = marked;
        const qsizetype open = text.indexOf(QLatin1Char('['));
        if (open >= 0) {
            const qsizetype close = text.indexOf(QLatin1Char(']'), open);
            text.remove(close, 1);
            text.remove(open, 1);
            start = int(open);
            length = int(close - open - 1);
            return;
        }
        const qsizetype caret = text.indexOf(QLatin1Char('|'));
        if (caret >= 0) {
            text.remove(caret, 1);
            start = int(caret);
        }
    }

    // The text with the caret as "|" or the selection in brackets.
    QString marked() const
    {
        QString t = text;
        if (length > 0) {
            t.insert(start + length, QLatin1Char(']'));
            t.insert(start, QLatin1Char('['));
        } else {
            t.insert(start, QLatin1Char('|'));
        }
        return t;
    }

    QString selectedText() const override { return text.mid(start, length); }
    void replaceSelection(const QString &t) override
    {
        text.replace(start, length, t);
        start += int(t.size());
        length = 0;
    }
    bool findAndSelect(const QString &what) override
    {
        const int from = length > 0 ? start : 0;
        const int to = length > 0 ? start + length : int(text.size());
        const qsizetype i = text.indexOf(what, from, Qt::CaseInsensitive);
        if (i < 0 || i + what.size() > to)
            return false;
        start = int(i);
        length = int(what.size());
        return true;
    }
    void focus() override { ++focusCalls; }
};
