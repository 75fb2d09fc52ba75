#include "cssregister.h"

#include "frmhclass.h"
#include "frmhstyle.h"

namespace Css {

void registerAll(DocumentHost &h, QObject *context)
{
    // The style builder: the web window's "&CSS editor", the attribute toolbar's
    // "class"/"style", the STYLE command and the tag dialogs' style buttons.
    registerStyleBuilder(h, context);

    // ---- CSS toolbar and class editor: their registration lines go here ----
    // The class editor: the tag dialogs' class buttons ("frmHclass").
    registerClassEditor(h, context);
}

} // namespace Css
