// Drags with the left button from one point of the screen to another, through a virtual pointer of the
// compositor, in small steps as a hand would; with "right" last, with the right button.
//   pointer_drag SCREEN_WIDTH SCREEN_HEIGHT FROM_X FROM_Y TO_X TO_Y [right]
#include "virtual-pointer-client.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <wayland-client.h>

namespace {

constexpr unsigned kLeftButton = 0x110; // BTN_LEFT
constexpr unsigned kRightButton = 0x111; // BTN_RIGHT
constexpr int kSteps = 20;

struct Globals
{
    wl_seat *seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *manager = nullptr;
};

void announced(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void removed(void *, wl_registry *, uint32_t) { }

const wl_registry_listener kListener = { announced, removed };

uint32_t now()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Time for the program to answer each step, as a person's hand would give it.
void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 7 && !(argc == 8 && std::strcmp(argv[7], "right") == 0)) {
        std::fprintf(stderr, "usage: pointer_drag SCREEN_WIDTH SCREEN_HEIGHT FROM_X FROM_Y TO_X TO_Y [right]\n");
        return 2;
    }
    const unsigned pressed = argc == 8 ? kRightButton : kLeftButton;
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const int fromX = std::atoi(argv[3]), fromY = std::atoi(argv[4]);
    const int toX = std::atoi(argv[5]), toY = std::atoi(argv[6]);
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "pointer_drag: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) {
        std::fprintf(stderr, "pointer_drag: the compositor offers no virtual pointer\n");
        return 1;
    }
    zwlr_virtual_pointer_v1 *pointer
        = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    const auto moveTo = [&](int x, int y) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
            static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    };
    const auto button = [&](bool down) {
        zwlr_virtual_pointer_v1_button(pointer, now(), pressed, down ? 1 : 0);
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    };
    // The new pointer reaches the program first; then the press, the way and the release.
    wl_display_roundtrip(display);
    pause(300);
    moveTo(fromX - 2, fromY - 2);
    pause(100);
    moveTo(fromX, fromY);
    pause(200);
    button(true);
    pause(200);
    for (int step = 1; step <= kSteps; ++step) {
        moveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
        pause(50);
    }
    pause(200);
    button(false);
    pause(100);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
