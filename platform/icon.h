#pragma once

#include "win_defs.h"

// The icon group of that id from the resources, built once; nullptr when the
// resources hold no such group.
IconHandle LoadIconResource(int id);

// The system metrics the dialogs ask for: the standard icon's width and
// height (SM_CXICON, SM_CYICON), the size of the large image of every icon
// group; 0 for any other index.
int GetSystemMetrics(int index);
