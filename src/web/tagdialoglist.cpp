// The tag dialogs the kit knows.  Each dialog file exposes its description
// (`TagKit::Spec frmXxxSpec()`); one line here adds it, and from then on the
// catalogue's commands that name it open it while webpro is on.
#include "tagdialogkit.h"

#include "frmhhr.h"
#include "frmhtable.h"
#include "frmhhtml.h"
#include "frmhbase.h"
#include "frmhlink.h"
#include "frmhmeta.h"
#include "frmhbody.h"
#include "frmhframeset.h"
#include "frmhframe.h"
#include "frmhiframe.h"
#include "frmhapplet.h"
#include "frmhobject.h"
#include "frmhparam.h"
#include "frmhembed.h"
#include "frmhscript.h"
#include "frmha.h"
#include "frmhspan.h"
#include "frmhimg.h"
#include "frmhmap.h"
#include "frmharea.h"
#include "frmbullets.h"
#include "frmhform.h"
#include "frmhinput.h"
#include "frmhselect.h"
#include "frmhtextarea.h"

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
    add(frmHhtmlSpec);
    add(frmHbaseSpec);
    add(frmHlinkSpec);
    add(frmHmetaSpec);
    add(frmHbodySpec);
    add(frmHframesetSpec);
    add(frmHframeSpec);
    add(frmHiframeSpec);
    add(frmHappletSpec);
    add(frmHobjectSpec);
    add(frmHparamSpec);
    add(frmHembedSpec);
    add(frmHscriptSpec);

    // Link, text, list, image and form dialogs:
    add(frmHaSpec);
    add(frmHspanSpec);
    add(frmHimgSpec);
    add(frmHmapSpec);
    add(frmHareaSpec);
    add(frmBulletsSpec);
    add(frmHformSpec);
    add(frmHinputSpec);
    add(frmHselectSpec);
    add(frmHtextareaSpec);
}

} // namespace TagKit
