#pragma once
// The whole screen as a picture, taken after every rest of a walk (the last few are kept for a
// breach's report). Read through the X server's shared memory where the server offers it: the
// server copies the screen into memory the walk reads, a few milliseconds. Else as the toolkit
// grabs it, the screen sent through the connection: some tens of milliseconds each time.

#include <QImage>

#include <memory>

namespace wander {

class ScreenShot {
 public:
  ScreenShot();
  ~ScreenShot();
  ScreenShot(const ScreenShot&) = delete;
  ScreenShot& operator=(const ScreenShot&) = delete;

  // The screen now; read into `spare` (the oldest picture kept) when it is of the screen's size and
  // format, so that no new memory is touched.
  QImage Take(QImage spare = QImage());

 private:
  struct Shared;
  std::unique_ptr<Shared> m_shared;  // the memory the server copies into, once attached
  bool m_tried = false;
};

}  // namespace wander
