// Prints the MIME type Qt's own database gives the file named, by its name and its content, as
// a Qt program opening it would see it.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mime_type_of FILE\n");
        return 2;
    }
    const QCoreApplication app(argc, argv);
    const QByteArray name =
        QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(argv[1])).name().toUtf8();
    std::printf("%s\n", name.constData());
    return 0;
}
