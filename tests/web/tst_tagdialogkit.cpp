// The tag dialog kit: the attribute writer, the insertion of a dialog's steps,
// address rows, target pairs, number filters, media lists, dialog lifetime,
// style and class deliveries, file loads, webpro dispatch, and the table builder.
#include "testregistry.h"
#include "testutil.h"

#include "tagdialogcase.h"
#include "web/tagdialogkit.h"

#include <QTest>

using namespace TagKit;

namespace {
const QString NL = QStringLiteral("\r\n");
}

class TestTagDialogKit : public QObject
{
    Q_OBJECT
private slots:
    void output_data();
    void output() { TagDialogCase::check(); }
};

void TestTagDialogKit::output_data()
{
    TagDialogCase::columns();
    TagDialogCase::row("hr as designed", "frmHhr", {}, "", "x[abc]y", "x<HR SIZE=\"1\">|y");
    TagDialogCase::row("table, every field empty", "frmHtable", {}, "", "x[abc]y",
                       "x<TABLE>" + NL + "<TR>" + NL + "   <TD></TD>" + NL + "</TR>" + NL + "</TABLE>|y");
}

VARNEL_TEST(TestTagDialogKit)
#include "tst_tagdialogkit.moc"
