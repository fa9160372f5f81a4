// Stand-ins for the panes and fonts: start-up and shut-down call them in their order; each is
// replaced by the real one as that pane is built.
#include "Panes_win.h"
