#pragma once

// La línea de órdenes del programa: las escuelas fijan el nivel y abren un
// juego; los que hacen la documentación piden un tamaño de ventana y una
// captura, con un ensayo antes. Los niveles se leen aparte
// (nivelDeLosArgumentos), de la misma lista.

#include <QSize>
#include <QString>
#include <QStringList>

namespace tolvo {

struct OpcionesDeArranque {
    QString motor;         // --motor: el ejecutable del motor
    QString captura;       // --captura: la imagen a escribir; vacía, sin captura
    int espera = 0;        // --espera: milisegundos antes de la captura; 0 o menos, los de siempre
    bool ensayar = false;  // --ensayar: ensayar antes de la captura
    int elegir = -1;       // --elegir: el número N de "pieza_N"; negativo, ninguna
    QString proyecto;      // --proyecto o --abrir: la carpeta del juego
    bool sensores = false; // --sensores
    bool prepararPlaca = false; // --preparar-placa
    bool biblioteca = false;    // --biblioteca
    bool bienvenida = false;    // --bienvenida
    bool verCodigo = false;     // --ver-codigo
    QString tamano;             // --tamano: ancho, "x", alto
};

// Lee la lista entera (el programa primero). Una opción con valor toma el
// argumento que sigue, sea cual sea; al final de la lista no hace nada. Lo
// que no es una opción se saltea. motorDelEntorno es TOLVO_MOTOR: un --motor,
// aunque esté vacío, lo reemplaza.
OpcionesDeArranque leerOpciones(const QStringList &argumentos, const QString &motorDelEntorno);

// El tamaño de --tamano: se corta en cada "x" minúscula; lo que falta o no
// es un número vale 0.
QSize tamanoPedido(const QString &tamano);

// El tamaño pedido, recortado a lo que muestra una pantalla de ese tamaño:
// una ventana más grande no se ve entera, y una enorme se come la memoria
// antes de mostrarse. Lo negativo vale 0.
QSize tamanoQueEntra(const QSize &pedido, const QSize &pantalla);

// Cuánto esperar la captura, en milisegundos.
int esperaDeCaptura(const OpcionesDeArranque &opciones);

// El motor que se usa: el pedido; si está vacío, "motor/motor.exe" en la
// carpeta del programa cuando está; si no, el de respaldo que se fijó al
// compilar. No se revisa si existe: eso lo avisa la ventana.
QString motorAUsar(const QString &pedido, const QString &carpetaDelPrograma,
                   const QString &respaldo);

// El motor de respaldo: el que se encontró al compilar, si todavía está; si
// no, el Godot del PATH al arrancar, por su nombre ("godot", si no "godot4"),
// que la ventana y el arranque del motor buscan en el PATH; así anda el Godot
// que se instaló después de compilar. Sin ninguno, "godot", y la ventana
// avisa que no lo encuentra.
QString motorDeRespaldo(const QString &delCompilado);

} // namespace tolvo
