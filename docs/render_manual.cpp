// Renders the user manual from Markdown to PDF at build time:
//   corvalent_render_manual MANUAL.md OUTPUT.pdf
// Pictures are looked up beside the Markdown file and shrunk to the width of the text; a
// picture that cannot be read fails the build. Needs a display-less platform (offscreen).
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Every picture no wider than `width`, kept in proportion; false when one cannot be read.
bool fitPictures(QTextDocument &document, const QString &folder, qreal width)
{
    struct Picture
    {
        int position;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            if (format.isValid())
                pictures << Picture { it.fragment().position(), format };
        }
    }
    bool ok = true;
    for (Picture &picture : pictures) {
        const QString fileName = folder + u'/' + picture.format.name();
        const QImage image(fileName);
        if (image.isNull()) {
            err() << "cannot read the picture " << fileName << "\n";
            ok = false;
            continue;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(picture.format.name()), image);
        const qreal scale = std::min(1.0, width / image.width());
        picture.format.setWidth(image.width() * scale);
        picture.format.setHeight(image.height() * scale);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        err() << "usage: corvalent_render_manual MANUAL.md OUTPUT.pdf\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile markdown(source);
    if (!markdown.open(QIODevice::ReadOnly)) {
        err() << "cannot read " << source << "\n";
        return 1;
    }

    QPdfWriter writer(output);
    writer.setTitle(QStringLiteral("Corvalent user manual"));
    writer.setCreator(QStringLiteral("Corvalent"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20)));

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromUtf8(markdown.readAll()));
    // The text width in the document's own units, which print() maps onto the page.
    const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
    const qreal textWidth = page.width() * 96.0 / writer.resolution() - 2 * document.documentMargin();
    if (!fitPictures(document, QFileInfo(source).absolutePath(), textWidth))
        return 1;
    document.print(&writer);
    return 0;
}
