#pragma once

// El que explica a los chicos los errores que escribe el motor: la tabla de
// explicaciones en dos niveles de lectura y la lectura de la salida del motor,
// con el archivo y la línea de cada error.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QRegularExpression>
#include <QString>

#include <array>

namespace tolvo {

class Traductor;

// El nivel de lectura: el primer ciclo (1° a 3° grado) lee todo en mayúsculas.
enum Nivel : int {
    PrimerCiclo = 0,
    SegundoCiclo = 1,
};

struct ErrorExplicado {
    QString archivo; // la ruta después de "res://"; vacía si el motor no nombró ninguna
    int linea = 0;   // 0 si no se encontró
    QString texto;   // la explicación, ya en las mayúsculas del nivel
    QString id;      // de la explicación que encajó; vacío si ninguna
    QString mensaje; // el del motor, sin sus prefijos
};

class Explicador {
public:
    // Un texto por nivel de lectura.
    using Par = std::array<QString, 2>;

    struct Entrada {
        QString id;
        QRegularExpression patron;
        Par texto;
        Par siEsDeGodot;
        Par siNEsCero;
    };

    explicit Explicador(const Traductor *unTraductor = nullptr) : traductor(unTraductor) {}

    // Reemplaza las tablas por las del documento; devuelve si quedó alguna explicación.
    bool cargar(const QByteArray &json);
    // La tabla que viene con el programa, ":/errores/errores.json".
    bool cargarIncluida();

    QList<ErrorExplicado> explicar(const QString &salida, Nivel nivel) const;
    // Si la línea abre un error del motor ("SCRIPT ERROR: …", "ERROR: …"),
    // al que le sigue la línea de su lugar ("   at: …").
    static bool abreUnError(const QString &linea);
    ErrorExplicado explicarMensaje(const QString &mensaje, Nivel nivel) const;
    QString nombre(const QString &nombre) const;
    QString tipo(const QString &tipo, int nivel) const;
    QString base(const QString &base, int nivel) const;

    QList<Entrada> errores;
    QList<QRegularExpression> ignorar;
    std::array<QHash<QString, QString>, 2> tipos;
    Par otroTipo;
    QHash<QString, QString> operaciones;
    Par sinExplicacion;
    const Traductor *traductor = nullptr;
};

} // namespace tolvo

Q_DECLARE_METATYPE(tolvo::ErrorExplicado)
