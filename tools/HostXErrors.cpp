/*
 * Installs an Xlib error handler that returns 0, so X protocol errors are ignored.
 */
#include "tools/HostXErrors.h"

#include <X11/Xlib.h>

namespace nolt::mivra
{

namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void installHostXErrorHandler()
{
    XSetErrorHandler (ignoreXError);
}

} // namespace nolt::mivra
