// Traer al juego imágenes, sonidos y músicas de cualquier lugar de la compu.
// Lo que se decide sin pantalla está en ventana/clases_de_archivo.h.

#include "ventana/ventana.h"

#include "ventana/clases_de_archivo.h"
#include "ventana/como_es.h"
#include "ventana/estilo.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvo {

namespace {

// El diálogo de «Traer»: qué clase de archivo. false si el chico lo cerró.
bool preguntarClase(QWidget *padre, TipoRecurso *tipo)
{
    QDialog dialogo(padre);
    dialogo.setWindowTitle(QStringLiteral("Traer a mi juego"));
    auto *columna = new QVBoxLayout(&dialogo);
    auto *botones = new QHBoxLayout;
    for (const ClaseDeArchivo &clase : clasesDeArchivo()) {
        auto *boton = new QPushButton(clase.boton);
        boton->setMinimumSize(190, 110);
        QObject::connect(boton, &QPushButton::clicked, &dialogo, [&dialogo, tipo, &clase] {
            *tipo = clase.tipo;
            dialogo.accept();
        });
        botones->addWidget(boton);
    }
    columna->addLayout(botones);
    auto *ayuda = new QLabel(QStringLiteral(
        "Se copia adentro de tu juego: viaja con él aunque después borres el original."));
    ayuda->setObjectName(QStringLiteral("ayuda"));
    columna->addWidget(ayuda);
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace

void Ventana::traer()
{
    TipoRecurso tipo = Imagen;
    if (!preguntarClase(this, &tipo))
        return;
    if (tipo == Imagen) {
        traerImagen(QString());
        return;
    }
    bool guardado = false;
    const QString nombre = traerArchivo(tipo, &guardado);
    if (!nombre.isEmpty() && guardado)
        decir(listoDeTraer(tipo, nombre));
}

QString Ventana::traerArchivo(TipoRecurso tipo, bool *guardado)
{
    if (guardado)
        *guardado = false;
    const ClaseDeArchivo &clase = claseDeArchivo(tipo);
    const QString archivo = QFileDialog::getOpenFileName(this, clase.titulo, carpetaParaTraer(),
                                                         filtroDeArchivos(tipo));
    if (archivo.isEmpty())
        return {};
    bool aceptado = false;
    // Un nombre vacío vale: el juego lo saca del archivo.
    const QString pedido =
        QInputDialog::getText(this, QStringLiteral("¿Cómo se va a llamar?"),
                              QStringLiteral("Así va a aparecer %1:").arg(clase.lugar),
                              QLineEdit::Normal, nombreSugerido(archivo), &aceptado);
    if (!aceptado)
        return {};

    // Los archivos traídos viven en la carpeta del juego, y un juego que nunca
    // se guardó todavía no tiene carpeta. Si no se pudo guardar, la tira ya
    // lo dice.
    if (elTaller.carpeta().isEmpty() && !guardar())
        return {};
    QString error;
    const QString nombre = elTaller.obra().traer(archivo, tipo, carpetaRecursos(), &error, pedido);
    if (nombre.isEmpty()) {
        decir(error, estilo::kCuidado);
        return {};
    }
    // El archivo del juego tiene que nombrar al recurso que ya está copiado.
    const bool bien = guardar();
    if (guardado)
        *guardado = bien;
    refrescar(true);
    return nombre;
}

void Ventana::traerImagen(const QString &destino)
{
    bool guardado = false;
    const QString nombre = traerArchivo(Imagen, &guardado);
    if (nombre.isEmpty())
        return;
    QString donde = destino;
    if (donde.isEmpty()) {
        const PreguntaDeImagen pregunta =
            preguntaDeImagen(elTaller.obra(), elTaller.piezaElegida());
        if (QMessageBox::question(this, QStringLiteral("Tu imagen"), pregunta.texto,
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            donde = pregunta.destino;
    }
    // Si el chico dijo que no, o la pieza ya no está, la imagen queda en el
    // juego sin que nadie la use.
    ponerImagen(elTaller.obra(), donde, nombre);
    refrescar(true);
    comoEs->mostrar(elTaller.piezaElegida());
    // Un guardado que falló ya está en la tira: "Listo" lo taparía.
    if (guardado)
        decir(listoDeImagen(nombre));
}

} // namespace tolvo
