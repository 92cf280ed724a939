// The touch gate of a scene that is leaving: from the moment a scene change is asked for until
// the next scene runs, the scene being left takes no touch.
#pragma once

namespace town {

// Every finger down ends where it is, as cancelled (a node's cancel, else its end runs, so what
// it holds is let go by the scene's own rules); fingers put down from now on reach nothing, also
// after the root changes, until `openTouches`. `TouchDispatcher::clear` opens the gate too.
void closeTouches();
void openTouches();
bool touchesClosed();

}  // namespace town
