#pragma once

// Los colores del código Cardil en el editor: las palabras de la tabla del
// traductor, los números, los nodos con "$", los textos, los comentarios y lo
// que el guion hereda de la clase en que se basa. Lo usa solamente el editor
// de código.

#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextDocument;

namespace tolvo {

class Traductor;

// Un color por papel, en el orden en que se usan.
struct Colores {
    QLatin1String palabrasClave;
    QLatin1String clasesYTipos;
    QLatin1String funciones;
    QLatin1String numeros;
    QLatin1String nodos; // los nombres después de "$"
    QLatin1String textos;
    QLatin1String comentarios;
    QLatin1String heredados;
    QLatin1String fondoHeredados;
};

// Los colores sobre fondo blanco.
inline constexpr Colores kClaros{
    QLatin1String("#9B2FA6"), QLatin1String("#1971C2"), QLatin1String("#0B7285"),
    QLatin1String("#D9480F"), QLatin1String("#5C940D"), QLatin1String("#2B8A3E"),
    QLatin1String("#868E96"), QLatin1String("#8A4B00"), QLatin1String("#FFE8B8")};

class Resaltador : public QSyntaxHighlighter {
public:
    // El traductor puede ser nulo: entonces no se colorean palabras de la tabla.
    Resaltador(QTextDocument *documento, const Traductor *traductor, const Colores &colores);
    ~Resaltador() override;

    // La clase del "basado_en" de las primeras 12 líneas, o vacía.
    QString claseDelGuion() const;
    // Repintar todo el texto avisa que el documento cambió, aunque sus letras
    // sean las mismas: mientras tanto no hubo cambio del texto.
    bool repintandoTodo() const { return repintando; }

protected:
    void highlightBlock(const QString &texto) override;

private:
    using Regla = QPair<QRegularExpression, QTextCharFormat>;

    void aplicar(const QList<Regla> &lista, const QString &texto);

    QList<Regla> reglas;
    QList<Regla> reglasFinales;
    QTextCharFormat formatoNombres;
    QString clase; // nula hasta que se mira por primera vez
    QStringList nombres;
    QRegularExpression patronNombres;
    bool repintando = false;
};

} // namespace tolvo
