#include "platform/cell_grid.h"
