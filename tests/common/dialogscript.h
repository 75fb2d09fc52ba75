#pragma once
// The dialogs a test answers: every dialog of the program goes through the
// dialog service, and the script in place answers it and keeps what was asked.
#include "platform/dialogs.h"

namespace testutil {
// The message boxes asked since the script was put in place (or cleared).
inline QList<Dialogs::Request> messages()
{
    return Dialogs::script() ? Dialogs::script()->requests(Dialogs::Kind::Message) : QList<Dialogs::Request>();
}
inline void clearMessages()
{
    if (Dialogs::script())
        Dialogs::script()->clear();
}
} // namespace testutil
