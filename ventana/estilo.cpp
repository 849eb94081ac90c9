/*
 * Defines the shared palette, builds the style sheet text from it, and makes the titled frames
 * that the sheet decorates. The palette entries are filled in during static initialisation; the
 * sheet builder then copies six of them into numbered marks in a fixed template. The frame builder
 * never touches the sheet or the colours: the two meet only through object names, so a name
 * changed on one side and not the other silently loses its look.
 */
#include "ventana/estilo.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvo::estilo {

// These constants have external linkage only because the included header declares them extern
// first; a const at namespace scope would otherwise be private to this file. A name that cannot be
// parsed gives an invalid colour, which would enter the sheet as black.
const QColor kMarca = QColor::fromString(u"#9B2FA6");
const QColor kBanda = QColor::fromString(u"#6A1B76");
const QColor kBandaClara = QColor::fromString(u"#F3E6F5");
const QColor kCrema = QColor::fromString(u"#FAF6F1");
const QColor kCarbon = QColor::fromString(u"#2C2C2C");
const QColor kBorde = QColor::fromString(u"#E3D6E6");
const QColor kCuidado = QColor::fromString(u"#FFF0B9");
const QColor kAlgoNoFunciona = QColor::fromString(u"#FFBDBD");

namespace {

// %1 crema, %2 carbón, %3 banda, %4 borde, %5 banda clara, %6 marca.
const char16_t kPlantilla[] = uR"(
QMainWindow, QWidget#fondo { background: %1; color: %2; }
QMenuBar { background: %3; color: #FFFFFF; font-weight: 600; padding: 2px; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: #FFFFFF; color: %3; border-radius: 4px; }
QMenu { background: #FFFFFF; color: %2; border: 1px solid %4; }
QMenu::item { padding: 5px 22px; }
QMenu::item:selected { background: %5; color: %3; }
QMenu::separator { height: 1px; background: %4; margin: 3px 8px; }

QToolBar#cinta { background: #FFFFFF; border: none; border-bottom: 2px solid %4; padding: 3px 6px; spacing: 4px; }
QToolBar#cinta QToolButton { color: %2; padding: 3px 8px; border-radius: 6px; font-size: 12px; }
QToolBar#cinta QToolButton:hover { background: %5; }
QToolBar#cinta QToolButton#ensayar { background: %3; color: #FFFFFF; font-weight: 700; }
QToolBar#cinta QToolButton#ensayar:hover { background: %6; }
QToolBar#cinta QToolButton#ensayar:disabled { background: #E7DDEA; color: #9A8E9E; }
QToolBar#cinta QToolButton:disabled { color: #B9AFBC; }

QFrame#panel { background: #FFFFFF; border: 1px solid %4; border-radius: 8px; }
QLabel#tituloPanel { background: %5; color: %3; font-weight: 700; font-size: 13px; padding: 6px 10px;
  border-top-left-radius: 8px; border-top-right-radius: 8px; }
QLabel#ayuda { color: #7A6E7D; font-size: 11px; }

QTreeWidget, QListWidget { border: none; background: #FFFFFF; font-size: 13px; }
QTreeWidget::item { padding: 3px 2px; }
QTreeWidget::item:selected, QListWidget::item:selected { background: %5; color: %3; }

QPushButton { background: #FFFFFF; border: 1px solid %4; border-radius: 6px; padding: 5px 10px; color: %2; }
QPushButton:hover { border-color: %6; }
QPushButton#principal { background: %3; color: #FFFFFF; border: none; font-weight: 700; }
QPushButton:disabled { background: #F6F2F7; color: #B9AFBC; border-color: #EDE5EF; }
QPushButton#principal:disabled { background: #E7DDEA; color: #9A8E9E; }

QTabBar::tab { background: #EFE6F1; color: %2; padding: 5px 12px; border-top-left-radius: 6px;
  border-top-right-radius: 6px; margin-right: 2px; }
QTabBar::tab:selected { background: #FFFFFF; color: %3; font-weight: 700; }
QTabBar::tab:disabled { background: #F6F2F7; color: #B9AFBC; }

QSplitter::handle { background: transparent; }
QLineEdit, QSpinBox, QComboBox { border: 1px solid %4; border-radius: 5px; padding: 3px 6px; background: #FFFFFF; }
QLineEdit:disabled, QSpinBox:disabled, QComboBox:disabled { background: #F6F2F7; color: #B9AFBC; border-color: #EDE5EF; }
QComboBox QAbstractItemView { background: #FFFFFF; color: %2; selection-background-color: %5; selection-color: %3; }
QComboBox::item { background: #FFFFFF; color: %2; }
QComboBox::item:selected { background: %5; color: %3; }
QCheckBox:disabled, QRadioButton:disabled { color: #B9AFBC; }

QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: %4; }
QSlider::sub-page:horizontal { border-radius: 3px; background: %6; }
QSlider::handle:horizontal { width: 12px; margin: -5px 0; border-radius: 8px; background: #FFFFFF; border: 2px solid %3; }
QSlider::sub-page:horizontal:disabled { background: #E7DDEA; }
QSlider::handle:horizontal:disabled { background: #F6F2F7; border-color: #D9CFDC; }
)";

} // namespace

QString hojaDeEstilo()
{
    // Un reemplazo por vez, con todas las apariciones de cada marca: el nombre
    // de un color nunca tiene "%", así que ninguno se vuelve a reemplazar.
    QString hoja = QString::fromUtf16(kPlantilla);
    // Position decides the mark: index 0 fills %1 and index 5 fills %6. Reordering this list
    // recolours the sheet without any error, and a seventh colour needs a new mark in the template
    // and a higher loop limit too.
    const QColor colores[] = {kCrema, kCarbon, kBanda, kBorde, kBandaClara, kMarca};
    // For i = 0 the pattern "%%1" becomes "%1", since arg replaces only the inner %1 and leaves
    // the first percent sign. Each "%1" in the sheet then turns into "#faf6f1". A mark such as %10
    // would be broken by this first pass, so marks must stay at one digit.
    for (int i = 0; i < 6; ++i)
        hoja.replace(QStringLiteral("%%1").arg(i + 1), colores[i].name());
    return hoja;
}

// The layout reparents the content to the frame, so deleting the frame also deletes the content
// and the title label. A pointer handed out through etiqueta is valid only as long as the frame
// lives.
QFrame *panel(const QString &titulo, QWidget *contenido, QLabel **etiqueta)
{
    auto *marco = new QFrame;
    // Must match the QFrame#panel selector, which draws the border and rounded corners.
    marco->setObjectName(QStringLiteral("panel"));
    auto *caja = new QVBoxLayout(marco);
    // One pixel on each side keeps the children from covering the frame's 1px border.
    caja->setContentsMargins(1, 1, 1, 1);
    caja->setSpacing(0);
    auto *rotulo = new QLabel(titulo, marco);
    rotulo->setObjectName(QStringLiteral("tituloPanel"));
    // El título puede llevar el nombre de una pieza, que se ve tal cual.
    rotulo->setTextFormat(Qt::PlainText);
    caja->addWidget(rotulo, 0);
    caja->addWidget(contenido, 1);
    if (etiqueta)
        *etiqueta = rotulo;
    return marco;
}

} // namespace tolvo::estilo
