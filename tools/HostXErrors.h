#pragma once

namespace nolt::mivra
{

/** Installs the host's X error handler. JUCE probes window-manager atoms that a bare X server
    (xvfb) lacks; like any host, this one treats such protocol errors as harmless instead of
    letting Xlib end the process. */
void installHostXErrorHandler();

} // namespace nolt::mivra
