#pragma once
// A table of tag dialog cases: a dialog with some fields set, confirmed on an
// editor, gives an exact text and caret.  Use from a Qt _data function:
//
//   void TestX::output_data() { TagDialogCase::columns(); TagDialogCase::row("hr size", "frmHhr",
//       {"txtSize=3"}, "", "x[abc]y", "x<HR SIZE=\"3\">|y"); }
//   void TestX::output() { TagDialogCase::check(); }
//
// Fields are "objectName=value" (address rows: "cboHref=http://" chooses the
// scheme, "cboUrl=..." the address; check boxes: any non-empty value ticks).
// The editor text is written as StringEditor writes it: "x[abc]y" has abc
// selected, "x|y" the caret; the expected text shows the caret as "|".  An
// expected text of "-" means the dialog inserts nothing (the text stays).
#include "stringeditor.h"
#include "web/tagdialogkit.h"

#include <QTest>

namespace TagDialogCase {

inline void columns()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("selection");   // SavedSelection
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
}

inline void row(const char *name, const QString &dialog, const QStringList &fields, const QString &selection,
                const QString &before, const QString &after)
{
    QTest::newRow(name) << dialog << fields << selection << before << after;
}

// Runs one case; returns the editor's marked text ("-" when nothing was inserted).
inline QString run(const QString &dialog, const QStringList &fields, const QString &selection, const QString &before)
{
    const TagKit::Spec spec = TagKit::specFor(dialog);
    if (spec.name.isEmpty())
        return QStringLiteral("no dialog ") + dialog;
    QList<TagKit::FieldValue> values;
    for (const QString &f : fields) {
        const qsizetype eq = f.indexOf(QLatin1Char('='));
        values.append({f.left(eq), eq < 0 ? QString() : f.mid(eq + 1)});
    }
    StringEditor ed(before);
    if (!TagKit::runOn(spec, values, selection, ed))
        return QStringLiteral("-");
    return ed.marked();
}

inline void check()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, fields);
    QFETCH(QString, selection);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(run(dialog, fields, selection, before), after);
}

} // namespace TagDialogCase
