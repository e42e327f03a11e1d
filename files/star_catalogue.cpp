#include "files/star_catalogue.h"
