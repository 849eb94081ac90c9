/*
 * Builds the input section as text, in a fixed order, so repeated calls give identical output. The
 * event builders fill in the engine's serialized form for one key or mouse button, and the action
 * builder joins those events under a name. Keys are matched by physical position, with the logical
 * keycode left at 0.
 */
#include "app/mapa_de_entradas.h"

#include <QStringList>

namespace tolvo {

namespace {

// Códigos de Key del motor: las teclas especiales llevan el bit 22.
constexpr int especial = 1 << 22;

// The physical code goes into the first placeholder and the character into the second; swapping
// the two calls to arg would swap the fields.
QString tecla(int fisica, int unicode)
{
    return QStringLiteral("Object(InputEventKey,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":-1,\"window_id\":0,"
                          "\"alt_pressed\":false,\"shift_pressed\":false,\"ctrl_pressed\":false,"
                          "\"meta_pressed\":false,\"pressed\":false,\"keycode\":0,"
                          "\"physical_keycode\":%1,\"key_label\":0,\"unicode\":%2,"
                          "\"location\":0,\"echo\":false,\"script\":null)")
        .arg(fisica)
        .arg(unicode);
}

QString tecla(int fisica)
{
    // For keys that carry no character, so the unicode field is 0.
    return tecla(fisica, 0);
}

QString botonDelMouse(int boton)
{
    return QStringLiteral("Object(InputEventMouseButton,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":-1,\"window_id\":0,"
                          "\"alt_pressed\":false,\"shift_pressed\":false,\"ctrl_pressed\":false,"
                          "\"meta_pressed\":false,\"button_mask\":0,\"position\":Vector2(0, 0),"
                          "\"global_position\":Vector2(0, 0),\"factor\":1.0,"
                          "\"button_index\":%1,\"canceled\":false,\"pressed\":false,"
                          "\"double_click\":false,\"script\":null)")
        .arg(boton);
}

QString accion(const QString &nombre, const QStringList &eventos)
{
    // Passing both strings to one arg call substitutes them in a single pass, so a percent sign
    // inside an event could not be taken for a placeholder.
    return QStringLiteral("%1={\n\"deadzone\": 0.2,\n\"events\": [%2]\n}\n")
        .arg(nombre, eventos.join(QStringLiteral(", ")));
}

} // namespace

QString accionesDeTeclas()
{
    QString texto = QStringLiteral("\n[input]\n");
    for (char letra = 'a'; letra <= 'z'; ++letra) {
        // Letter keys use the uppercase code for position and the lowercase one for the character:
        // for key_a, 65 and 97.
        texto +=
            accion(QStringLiteral("key_") + QLatin1Char(letra), {tecla(letra - 'a' + 'A', letra)});
    }
    for (int digito = 0; digito <= 9; ++digito) {
        // Two events share each digit action, so either key triggers it. For 7 the physical codes
        // are 55 and 4194304 + 134 + 7 = 4194445.
        texto += accion(QStringLiteral("key_%1").arg(digito),
                        {tecla('0' + digito, '0' + digito), tecla(especial + 134 + digito)});
    }
    texto += accion(QStringLiteral("key_space"), {tecla(32, 32)});
    texto += accion(QStringLiteral("key_enter"), {tecla(especial + 5), tecla(especial + 6)});
    texto += accion(QStringLiteral("key_escape"), {tecla(especial + 1)});
    texto += accion(QStringLiteral("key_tab"), {tecla(especial + 2)});
    texto += accion(QStringLiteral("key_backspace"), {tecla(especial + 4)});
    texto += accion(QStringLiteral("key_delete"), {tecla(especial + 8)});
    texto += accion(QStringLiteral("key_shift"), {tecla(especial + 21)});
    texto += accion(QStringLiteral("key_ctrl"), {tecla(especial + 22)});
    texto += accion(QStringLiteral("key_alt"), {tecla(especial + 24)});
    texto += accion(QStringLiteral("mouse_left"), {botonDelMouse(1)});
    texto += accion(QStringLiteral("mouse_right"), {botonDelMouse(2)});
    texto += accion(QStringLiteral("mouse_wheel_up"), {botonDelMouse(4)});
    texto += accion(QStringLiteral("mouse_wheel_down"), {botonDelMouse(5)});
    return texto;
}

} // namespace tolvo
