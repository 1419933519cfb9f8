// Kavi PDF To Word, the desktop program.

#include "ui/App.h"

int main(int argc, char **argv) {
  CKaviVURErOzevApp app;
  return app.Run(argc, argv);
}
