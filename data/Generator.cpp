#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lvx_datagen PROGRAM_FOLDER\n");
    return 2;
  }
  QDir root(QString::fromLocal8Bit(argv[1]));
  for (const char* d : {"Decor", "Captions"}) root.mkpath(d);
  return 0;
}
