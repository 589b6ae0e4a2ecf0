#include "system_metrics.h"

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;  // the standard icon, the large image of every icon group
    default:
      return 0;
  }
}
