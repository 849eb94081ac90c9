extends Node

# El lado del juego del puente con la placa: lee las medidas de los sensores y
# le manda órdenes. Sin el puente todo mide 0 y las órdenes no van a ningún lado.

var _par: PacketPeerUDP = null
var _conectado := false
var _valores := {}
var _listo := false
var _desde_saludo := 0.0
# Clave → [último valor mandado, milisegundo en que se mandó].
var _mandados := {}


func _ready() -> void:
	process_mode = Node.PROCESS_MODE_ALWAYS
	for argumento in OS.get_cmdline_user_args():
		if not str(argumento).begins_with("--tolvo="):
			continue
		var puerto: int = str(argumento).get_slice("=", 1).to_int()
		if puerto > 0 and puerto < 65536:
			_par = PacketPeerUDP.new()
			if _par.connect_to_host("127.0.0.1", puerto) == OK:
				_conectado = true
				_enviar("hola", "juego")
		break


func _process(delta: float) -> void:
	if not _conectado:
		return
	# El puente olvida a un juego que no lo saluda seguido.
	_desde_saludo += delta
	if _desde_saludo >= 1.0:
		_desde_saludo = 0.0
		_enviar("hola", "juego")
	while _par.get_available_packet_count() > 0:
		var llegado: String = _par.get_packet().get_string_from_utf8()
		for renglon in llegado.split("\n", false):
			var corte: int = renglon.find(":")
			if corte <= 0:
				continue
			var clave: String = renglon.substr(0, corte)
			if clave == "listo":
				_listo = true
			else:
				_valores[clave] = renglon.substr(corte + 1)


func medida(nombre) -> float:
	return str(_valores.get(str(nombre), "0")).to_float()


func hay_datos() -> bool:
	return _listo


func mandar(clave, valor) -> void:
	if not _conectado:
		return
	var k: String = str(clave)
	var v: String = str(valor)
	var ahora: int = Time.get_ticks_msec()
	# Una orden pedida en cada cuadro sale a lo sumo cuatro veces por segundo.
	if _mandados.has(k) and _mandados[k][0] == v and ahora - int(_mandados[k][1]) < 250:
		return
	_mandados[k] = [v, ahora]
	_enviar(k, v)


func _enviar(clave: String, valor: String) -> void:
	_par.put_packet(("%s:%s\n" % [clave, valor]).to_utf8_buffer())
