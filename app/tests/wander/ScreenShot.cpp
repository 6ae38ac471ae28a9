#include "app/tests/wander/ScreenShot.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace wander {

struct ScreenShot::Shared {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  int width = 0;
  int height = 0;
  xcb_shm_seg_t segment = 0;
  uchar* memory = nullptr;

  ~Shared() {
    if (segment) xcb_shm_detach(connection, segment);
    if (memory) ::shmdt(memory);
  }

  // The memory made and given to the server. False where the server has no shared memory, its
  // screen is not of 24-bit colour in 32-bit pixels of this machine's byte order, or the system
  // refuses the segment: the toolkit grabs the screen then.
  bool Attach() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present) return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen || screen->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool wide = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
      if (f.data->depth == 24) wide = f.data->bits_per_pixel == 32;
    if (!wide) return false;
    root = screen->root;
    width = screen->width_in_pixels;
    height = screen->height_in_pixels;
    const int id = ::shmget(IPC_PRIVATE, size_t(width) * size_t(height) * 4, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* at = ::shmat(id, nullptr, 0);
    const xcb_shm_seg_t made = xcb_generate_id(connection);
    xcb_generic_error_t* error =
        at == reinterpret_cast<void*>(-1) ? nullptr : xcb_request_check(connection, xcb_shm_attach_checked(connection, made, id, 0));
    // Gone once both this process and the server have let it go, whatever ends the walk.
    ::shmctl(id, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1)) return false;
    memory = static_cast<uchar*>(at);
    if (error) {
      std::free(error);
      return false;
    }
    segment = made;
    return true;
  }

  QImage Take(QImage spare) const {
    xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(
        connection,
        xcb_shm_get_image(connection, root, 0, 0, width, height, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
        nullptr);
    if (!reply) return QImage();
    std::free(reply);
    const QImage shown(memory, width, height, width * 4, QImage::Format_RGB32);
    if (spare.size() != shown.size() || spare.format() != shown.format() || spare.bytesPerLine() != width * 4)
      return shown.copy();
    // A picture held elsewhere too is copied by bits() first: right still, only not spared.
    std::memcpy(spare.bits(), memory, size_t(width) * size_t(height) * 4);
    return spare;
  }
};

ScreenShot::ScreenShot() = default;
ScreenShot::~ScreenShot() = default;

QImage ScreenShot::Take(QImage spare) {
  if (!m_tried) {
    m_tried = true;
    auto shared = std::make_unique<Shared>();
    if (shared->Attach()) m_shared = std::move(shared);
  }
  if (m_shared) {
    const QImage shown = m_shared->Take(std::move(spare));
    if (!shown.isNull()) return shown;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->grabWindow(0).toImage() : QImage();
}

}  // namespace wander
