// El programa de Tolvo para las placas Arduino Uno, Nano y Mega. Habla el
// protocolo de líneas a 115200 baudios: al arrancar y a cada "hola" dice
// "soy" y "tiene", manda los valores de sus sensores cada 200 ms y un latido
// cada segundo, obedece "led", "pitar" y "parar", y con "configurar" guarda en
// la EEPROM qué sensor hay en qué pata, contesta "configurado" y arranca de
// nuevo con la configuración nueva.

#include "configuracion.h"
#include "patas.h"
#include "sensores.h"
#include "tiempo.h"
#include "uart.h"

#include <avr/interrupt.h>
#include <avr/wdt.h>
#include <string.h>

#define CADA_VALORES 200
#define CADA_LATIDO 1000
// Sin noticias de la computadora por este tiempo, las salidas se apagan.
#define SIN_COMPUTADORA 3000
#define LARGO_PITIDO 150
#define LARGO_LINEA (LARGO_CONFIGURACION + 16)

static char linea[LARGO_LINEA];
static uint8_t largoLinea;
static uint8_t lineaDemasiadoLarga;
static uint8_t hayLed;
static uint8_t ledPrendido;
static uint32_t finPitido;
static uint32_t ultimaNoticia;

// Apagar el perro guardián antes que nada: un arranque suyo lo deja prendido.
void apagarPerro(void) __attribute__((naked, used, section(".init3")));
void apagarPerro(void)
{
    MCUSR = 0;
    wdt_disable();
}

static void ponerLed(void)
{
    if (hayLed)
        pataSalida(PATA_LED, ledPrendido || finPitido != 0);
}

static void apagarSalidas(void)
{
    ledPrendido = 0;
    finPitido = 0;
    ponerLed();
}

static void saludar(void)
{
    uartTexto("soy:" NOMBRE_PLACA "\n");
    sensoresTiene(hayLed);
}

// Arranca de nuevo con lo que dice la EEPROM. No se reinicia el chip con el
// perro guardián: el cargador de algunos Nano viejos queda dando vueltas si
// el perro lo despierta.
static void arrancar(void)
{
    sensoresSoltar();
    apagarSalidas();
    Configuracion configuracion;
    cargarConfiguracion(&configuracion);
    hayLed = 1;
    for (uint8_t i = 0; i < configuracion.cuantos; ++i) {
        const Elegido *e = &configuracion.sensores[i];
        if (e->pata == PATA_LED || e->pata2 == PATA_LED)
            hayLed = 0;
    }
    sensoresEmpezar(&configuracion);
    ponerLed();
    saludar();
}

static void configurar(const char *texto)
{
    Configuracion configuracion;
    if (strlen(texto) >= LARGO_CONFIGURACION || !entenderConfiguracion(texto, &configuracion))
        return; // una configuración que no sirve no se contesta
    guardarConfiguracion(texto);
    uartTexto("configurado:1\n");
    uartVaciar();
    arrancar();
}

static char *recortar(char *inicio, char *fin)
{
    while (fin > inicio && (fin[-1] == ' ' || fin[-1] == '\t' || fin[-1] == '\r'))
        --fin;
    *fin = '\0';
    while (*inicio == ' ' || *inicio == '\t')
        ++inicio;
    return inicio;
}

static void atender(char *texto, uint32_t ahora)
{
    char *dosPuntos = strchr(texto, ':');
    if (!dosPuntos)
        return;
    const char *clave = recortar(texto, dosPuntos);
    char *valor = recortar(dosPuntos + 1, dosPuntos + 1 + strlen(dosPuntos + 1));
    ultimaNoticia = ahora;
    if (strcmp(clave, "hola") == 0) {
        saludar();
    } else if (strcmp(clave, "configurar") == 0) {
        configurar(valor);
    } else if (strcmp(clave, "parar") == 0) {
        apagarSalidas();
    } else if (strcmp(clave, "led") == 0) {
        ledPrendido = strcmp(valor, "1") == 0;
        ponerLed();
    } else if (strcmp(clave, "pitar") == 0) {
        // La placa no tiene parlante: el pitido es un parpadeo del led.
        finPitido = ahora + LARGO_PITIDO;
        if (finPitido == 0)
            finPitido = 1;
        ponerLed();
    }
    // "latido" solo cuenta como noticia; "mover" es del robot, que tiene
    // ruedas; lo demás no se conoce y se deja pasar.
}

static void leerLineas(uint32_t ahora)
{
    int16_t byte;
    while ((byte = uartLeer()) >= 0) {
        if (byte == '\n') {
            linea[largoLinea] = '\0';
            if (!lineaDemasiadoLarga)
                atender(linea, ahora);
            largoLinea = 0;
            lineaDemasiadoLarga = 0;
        } else if (largoLinea < LARGO_LINEA - 1) {
            linea[largoLinea++] = (char)byte;
        } else {
            lineaDemasiadoLarga = 1; // se tira entera
        }
    }
}

int main(void)
{
    tiempoEmpezar();
    uartEmpezar();
    sei();
    arrancar();
    uint32_t proximosValores = milisegundos();
    uint32_t proximoLatido = proximosValores + CADA_LATIDO;
    for (;;) {
        const uint32_t ahora = milisegundos();
        leerLineas(ahora);
        if (finPitido != 0 && (int32_t)(ahora - finPitido) >= 0) {
            finPitido = 0;
            ponerLed();
        }
        if ((ledPrendido || finPitido) && ahora - ultimaNoticia > SIN_COMPUTADORA)
            apagarSalidas();
        sensoresMedir(ahora);
        if ((int32_t)(ahora - proximosValores) >= 0) {
            proximosValores = ahora + CADA_VALORES;
            sensoresMandar();
        }
        if ((int32_t)(ahora - proximoLatido) >= 0) {
            proximoLatido = ahora + CADA_LATIDO;
            uartTexto("latido:1\n");
        }
    }
}
