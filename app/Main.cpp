#include "platform/core/Log.h"

int main() {
    maskfire::Log::Info("maskfire");
    return 0;
}
