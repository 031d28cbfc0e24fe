// Drawing helpers shared by the application's views: an image tinted with one
// colour (the navigation icons are drawn as masks and coloured by state) and the
// medium-weight system font of the headings, and message boxes that never read
// what they show as markup.
#ifndef INTERFACE_DESKTOP_LOOK_UTILITIES_H_
#define INTERFACE_DESKTOP_LOOK_UTILITIES_H_

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QMessageBox;
class QWidget;

// A copy of image in which every pixel keeps its alpha and takes colour's red,
// green and blue (the colour painted source-atop over the image). image itself
// is not changed; a null image gives a null image.
QImage qmTintedImage(const QImage& image, const QColor& color);

// The application's font at pointSize with the medium weight. Where the font
// family has no medium face Qt's font matching falls back to the nearest weight.
QFont qmMediumSystemFont(qreal pointSize);

// Makes box show its text and its informative text as plain text. Message
// boxes carry file names, server replies and error strings, which must be shown
// as they are ("<h1>x.qk4" is a file name, not a heading). Call it once the
// texts are set: Qt makes the informative label on its first use.
void qmShowPlainText(QMessageBox* box);

// A window-modal information box over parent with title and body as plain
// text, deleted when it closes; the caller shows it.
QMessageBox* qmMakeInformationAlert(QWidget* parent, const QString& title, const QString& body);

// The box that says something failed, in the one form every failure takes:
// the warning icon, "Quillmark" as its window title (not every window manager
// shows one), message in bold, informative beneath it in plain words, and
// detail (what a server, the network or the system said; none when empty)
// behind the box's "Show Details..." button. Every text is plain text. One
// button, okText. Deleted when it closes; the caller sets the modality and
// shows it.
QMessageBox* qmMakeFailureAlert(QWidget* parent, const QString& message, const QString& informative,
                                const QString& detail, const QString& okText);

#endif  // INTERFACE_DESKTOP_LOOK_UTILITIES_H_
