extends Sprite2D

# El aspecto de una pieza que se ve como imagen, y la imagen de fondo del
# escenario. Los dibujos se cargan mientras el juego corre, porque el proyecto
# nunca pasa por el importador del editor.

@export var imagen: String = ""
@export var tamano: Vector2 = Vector2(48, 64)
@export var es_fondo: bool = false
@export var disfraces: PackedStringArray = PackedStringArray()
@export var color_base: Color = Color(0.5, 0.5, 0.5)

# Sólo se recuerdan las cargas que salieron bien.
var _texturas := {}


func _ready() -> void:
	poner_imagen(imagen)


func poner_imagen(archivo) -> void:
	imagen = str(archivo)
	texture = _textura_de(imagen)
	if texture != null:
		var original: Vector2 = texture.get_size()
		scale = Vector2(tamano.x / original.x, tamano.y / original.y)
		centered = not es_fondo
		# Un dibujo chico mostrado grande queda nítido en vez de borroso.
		if scale.x >= 2.0 and scale.y >= 2.0:
			texture_filter = CanvasItem.TEXTURE_FILTER_NEAREST
		else:
			texture_filter = CanvasItem.TEXTURE_FILTER_PARENT_NODE
	else:
		scale = Vector2.ONE
	queue_redraw()


func siguiente_imagen() -> void:
	if disfraces.is_empty():
		return
	# Una imagen que no está en la lista lleva al primer disfraz.
	var donde: int = disfraces.find(imagen)
	poner_imagen(disfraces[(donde + 1) % disfraces.size()])


func pintar(c: Color) -> void:
	if texture != null:
		modulate = c
	else:
		color_base = c
		queue_redraw()


func _draw() -> void:
	# El fondo sin imagen deja ver el color del telón que tiene detrás.
	if texture == null and not es_fondo:
		draw_rect(Rect2(-tamano / 2.0, tamano), color_base)


func _textura_de(archivo: String) -> Texture2D:
	if archivo.is_empty():
		return null
	if _texturas.has(archivo):
		return _texturas[archivo]
	var ruta: String = "res://imagenes/" + archivo
	if not FileAccess.file_exists(ruta):
		return null
	var dibujo: Image = Image.new()
	var resultado: Error = OK
	if archivo.get_extension().to_lower() == "svg":
		resultado = dibujo.load_svg_from_buffer(FileAccess.get_file_as_bytes(ruta), 2.0)
	else:
		resultado = dibujo.load(ruta)
	if resultado != OK or dibujo.is_empty():
		return null
	var hecha: ImageTexture = ImageTexture.create_from_image(dibujo)
	_texturas[archivo] = hecha
	return hecha
