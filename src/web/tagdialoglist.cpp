// The tag dialogs the kit knows.  Each dialog file exposes its description
// (`TagKit::Spec frmXxxSpec()`); one line here adds it, and from then on the
// catalogue's commands that name it open it while webpro is on.
#include "tagdialogkit.h"

#include "frmhhr.h"
#include "frmhtable.h"

namespace TagKit {

void addBuiltIn()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    add(frmHhrSpec);
    add(frmHtableSpec);
    // Head, frame, object and script dialogs:

    // Link, text, list, image and form dialogs:

}

} // namespace TagKit
