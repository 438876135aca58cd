// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the user manual from Markdown to PDF at build time:
//   corvalent_render_manual MANUAL.md OUTPUT.pdf
// Pictures are looked up beside the Markdown file and shrunk to the width of the text; a
// picture that cannot be read fails the build. Needs a display-less platform (offscreen).
// The same input gives the same bytes: the creation date is SOURCE_DATE_EPOCH (else the
// Markdown file's time), and the headings become the PDF's bookmarks.
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <functional>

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

struct Heading
{
    int level;
    QString title;
    int page;
    // From the top of the paper, in points.
    qreal top;
};

// Draws the document page by page, with the page number below the text of each, and gives
// where its headings landed.
QList<Heading> paint(QTextDocument &document, QPdfWriter &writer)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    layout->setPaintDevice(&writer);
    const QRectF area = writer.pageLayout().paintRectPixels(writer.resolution());
    const qreal pointsPerPixel = 72.0 / writer.resolution();
    const QFont numberFont(document.defaultFont(), &writer);
    const qreal footer = 2 * QFontMetricsF(numberFont).height();
    document.setPageSize(QSizeF(area.width(), area.height() - footer));
    const qreal pageHeight = document.pageSize().height();

    QList<Heading> headings;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0 || block.text().trimmed().isEmpty())
            continue;
        const qreal top = layout->blockBoundingRect(block).top();
        const int page = int(top / pageHeight);
        headings << Heading { level, block.text().trimmed(), page,
            writer.pageLayout().margins(QPageLayout::Point).top() + (top - page * pageHeight) * pointsPerPixel };
    }

    QPainter painter(&writer);
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        const QRectF clip(0, page * pageHeight, area.width(), pageHeight);
        painter.translate(0, -clip.top());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        layout->draw(&painter, context);
        painter.restore();
        painter.setFont(numberFont);
        painter.drawText(
            QRectF(0, pageHeight, area.width(), footer), Qt::AlignRight | Qt::AlignBottom, QString::number(page + 1));
    }
    return headings;
}

// A PDF text string: literal for printable ASCII, else UTF-16 with its byte order mark.
QByteArray pdfText(const QString &text)
{
    const bool ascii
        = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
    if (ascii) {
        QByteArray literal = text.toLatin1();
        literal.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        return '(' + literal + ')';
    }
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// The creation date Qt wrote (the current time, in UTC) becomes `when`, digit for digit, so
// no offset moves.
bool setCreationDate(QByteArray &pdf, const QDateTime &when)
{
    static const QByteArray key = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(key);
    if (at < 0 || pdf.mid(at + key.size() + 14, 2) != "Z)")
        return false;
    pdf.replace(at + key.size(), 14, when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    return true;
}

// Appends the bookmarks as an update of the file: the outline objects, a catalog that names
// them and opens the viewer on them, and a cross-reference section for the new objects.
bool addBookmarks(QByteArray &pdf, const QList<Heading> &headings, qreal paperHeight)
{
    const QString text = QString::fromLatin1(pdf);
    const QRegularExpressionMatch catalog
        = QRegularExpression(QStringLiteral("\\n(\\d+) 0 obj\\n<<\\n/Type /Catalog\\n(.*?)>>\\nendobj"),
            QRegularExpression::DotMatchesEverythingOption)
              .match(text);
    const QRegularExpressionMatch kids
        = QRegularExpression(QStringLiteral("/Type /Pages\\n/Kids \\n\\[\\n((?:\\d+ 0 R\\n)+)\\]")).match(text);
    const QRegularExpressionMatch trailer = QRegularExpression(
        QStringLiteral(
            "trailer\\n<<\\n/Size (\\d+) \\n/Info (\\d+) 0 R\\n/Root \\d+ 0 R\\n>>\\nstartxref\\n(\\d+) \\n%%EOF\\n?$"))
                                                .match(text);
    if (!catalog.hasMatch() || !kids.hasMatch() || !trailer.hasMatch())
        return false;
    QList<QByteArray> pages;
    for (const QString &kid : kids.captured(1).split(u'\n', Qt::SkipEmptyParts))
        pages << kid.toLatin1();

    // The outline tree: each heading under the nearest earlier one of a lower level.
    const int first = trailer.captured(1).toInt();
    const int root = first;
    QList<int> parent(headings.size(), root);
    QList<QList<int>> children(headings.size() + 1);
    QList<int> open;
    for (int i = 0; i < headings.size(); ++i) {
        while (!open.isEmpty() && headings[open.last()].level >= headings[i].level)
            open.removeLast();
        parent[i] = open.isEmpty() ? -1 : open.last();
        children[parent[i] + 1] << i;
        open << i;
    }
    const auto object = [first](int heading) { return QByteArray::number(heading < 0 ? first : first + 1 + heading); };
    // Every item below `heading` (-1: the root), shown open.
    std::function<int(int)> count = [&](int heading) {
        int total = 0;
        for (int child : children[heading + 1])
            total += 1 + count(child);
        return total;
    };

    QList<QByteArray> objects;
    const QList<int> &top = children[0];
    if (top.isEmpty())
        return false;
    objects << "<<\n/Type /Outlines\n/First " + object(top.first()) + " 0 R\n/Last " + object(top.last())
            + " 0 R\n/Count " + QByteArray::number(count(-1)) + "\n>>";
    for (int i = 0; i < headings.size(); ++i) {
        if (headings[i].page >= pages.size())
            return false;
        const QList<int> &siblings = children[parent[i] + 1];
        const qsizetype place = siblings.indexOf(i);
        QByteArray item = "<<\n/Title " + pdfText(headings[i].title) + "\n/Parent " + object(parent[i]) + " 0 R\n";
        if (place > 0)
            item += "/Prev " + object(siblings[place - 1]) + " 0 R\n";
        if (place + 1 < siblings.size())
            item += "/Next " + object(siblings[place + 1]) + " 0 R\n";
        const QList<int> &mine = children[i + 1];
        if (!mine.isEmpty())
            item += "/First " + object(mine.first()) + " 0 R\n/Last " + object(mine.last()) + " 0 R\n/Count "
                + QByteArray::number(count(i)) + '\n';
        item += "/Dest [" + pages[headings[i].page] + " /XYZ 0 "
            + QByteArray::number(paperHeight - headings[i].top, 'f', 2) + " null]\n>>";
        objects << item;
    }

    QByteArray update = "\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size() + update.size();
        update += QByteArray::number(first + i) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const QByteArray catalogNumber = catalog.captured(1).toLatin1();
    const qsizetype catalogOffset = pdf.size() + update.size();
    update += catalogNumber + " 0 obj\n<<\n/Type /Catalog\n" + catalog.captured(2).toLatin1() + "/Outlines "
        + QByteArray::number(root) + " 0 R\n/PageMode /UseOutlines\n>>\nendobj\n";
    const qsizetype xref = pdf.size() + update.size();
    const auto entry
        = [](qsizetype offset) { return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n"; };
    update += "xref\n" + catalogNumber + " 1\n" + entry(catalogOffset);
    update += QByteArray::number(first) + ' ' + QByteArray::number(objects.size()) + '\n';
    for (qsizetype offset : offsets)
        update += entry(offset);
    update += "trailer\n<<\n/Size " + QByteArray::number(first + objects.size()) + "\n/Info "
        + trailer.captured(2).toLatin1() + " 0 R\n/Root " + catalogNumber + " 0 R\n/Prev "
        + trailer.captured(3).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    if (!pdf.endsWith('\n'))
        pdf += '\n';
    pdf += update.mid(1);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts are written in hash order, and dates in local time: both fixed, so that two
    // renders of the same text are the same bytes.
    QHashSeed::setDeterministicGlobalSeed();
    qputenv("TZ", "UTC");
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
    bool fromEpoch = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&fromEpoch);
    const QDateTime created
        = fromEpoch ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC) : QFileInfo(source).lastModified().toUTC();

    QByteArray pdf;
    QList<Heading> headings;
    qreal paperHeight = 0;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Corvalent user manual"));
        writer.setCreator(QStringLiteral("Corvalent"));
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 15), QPageLayout::Millimeter));
        paperHeight = writer.pageLayout().fullRect(QPageLayout::Point).height();

        QTextDocument document;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        document.setDefaultFont(font);
        document.setMarkdown(QString::fromUtf8(markdown.readAll()));
        // Pictures are measured in pixels of a 96 dpi screen, whatever the page is drawn on.
        const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
        const qreal textWidth = page.width() * 96.0 / writer.resolution() - 2 * document.documentMargin();
        if (!fitPictures(document, QFileInfo(source).absolutePath(), textWidth))
            return 1;
        headings = paint(document, writer);
    }
    if (!setCreationDate(pdf, created) || !addBookmarks(pdf, headings, paperHeight)) {
        err() << "the PDF written by Qt is not in the expected form\n";
        return 1;
    }
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush()) {
        err() << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
