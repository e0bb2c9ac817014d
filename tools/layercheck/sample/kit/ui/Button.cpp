// The kit may include the platform and, through a path beside itself, its own folder.
#include "../ui/Button.h"
#include "platform/ui/Widget.h"
